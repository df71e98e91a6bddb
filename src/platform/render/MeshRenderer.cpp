/*
 * Registers the component with the Renderer while it is enabled, and computes its bounding sphere.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"

namespace rl {

void MeshRenderer::OnEnable() {
  runtime().system<Renderer>().addMeshRenderer(*this);
  registered_ = true;
}

void MeshRenderer::OnDisable() {
  // OnDestroy comes through here too, so a component already disabled must not be removed twice.
  if (!registered_) return;
  if (auto* r = runtime().findSystem<Renderer>()) r->removeMeshRenderer(*this);
  registered_ = false;
}

void MeshRenderer::OnDestroy() { OnDisable(); }

Vec4 MeshRenderer::worldBounds() const {
  if (!mesh) return Vec4(transform().position(), 0.0f);
  const Mat4& m = transform().localToWorldMatrix();
  Vec3 centre = Vec3(m * Vec4(mesh->boundsCenter(), 1.0f));
  // The largest axis scale keeps the sphere big enough: scales 1, 2, 3 turn radius 0.5 into 1.5.
  float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  return Vec4(centre, mesh->boundsRadius() * scale);
}

}  // namespace rl
