#pragma once
// The light and colours of one environment variant of the mission map (its look from
// data/environments.json). Sits on the variant's root, so switching the root on (the level
// starter does it once a mission) puts the variant's sky, fog, sun and ground colour into
// the renderer.
#include "level/EnvironmentLooks.h"
#include "platform/core/Component.h"

namespace rl {

class Runtime;

// Puts a look into the scene: the renderer's sky, ambient and fog, the sun's direction,
// colour and strength (the object "Sun", or else the first directional light), the
// colour of "Terrain" and the tints of the walls and roofs of the map's own building looks.
void applyEnvironmentLook(Runtime& runtime, const EnvironmentLookSettings& look);

class EnvironmentLook : public Component {
 public:
  void OnEnable() override { apply(); }
  // Again once the scene is complete: the root may be switched on before the terrain,
  // the sun or the buildings exist.
  void Start() override { apply(); }

  void apply();

  EnvironmentLookSettings look;
};

}  // namespace rl
