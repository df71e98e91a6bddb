#pragma once
// Builds the scene's navigation mesh from its static colliders when the scene starts, so
// soldiers can walk the level as it was built. Put one on any object of a level scene.
#include "platform/core/Component.h"
#include "platform/nav/NavBuildSettings.h"

#include <cstdint>

namespace rl {

class NavMeshBaker : public Component {
 public:
  // Layers whose static colliders are ground or obstacles: everything but the soldiers (13)
  // and the player's own colliders (11, 20), which move.
  uint32_t layerMask = ~((1u << 11) | (1u << 13) | (1u << 20));
  NavBuildSettings settings;

  void Start() override;
  bool baked() const { return baked_; }
  // Wall-clock milliseconds the bake took: gathering the colliders and building the mesh.
  double bakeMs() const { return bakeMs_; }

 private:
  bool baked_ = false;
  double bakeMs_ = 0.0;
};

}  // namespace rl
