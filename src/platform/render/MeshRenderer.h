#pragma once
// Draws a mesh with a material at its object's transform.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <limits>
#include <memory>

namespace rl {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), material(std::move(material)) {}

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // World-space bounding sphere: centre in xyz, radius in w.
  Vec4 worldBounds() const;

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  // Whether it throws a shadow from the sun (ground and sky-sized things don't need to).
  bool castsShadow = true;
  // The mesh's sections (see MeshSection) farther than this from the camera, in metres,
  // are drawn from their coarse triangles.
  float coarseBeyond = std::numeric_limits<float>::infinity();

 private:
  bool registered_ = false;
};

}  // namespace rl
