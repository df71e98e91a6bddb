#include "combat/PaperTarget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace rl {

void PaperTarget::onShot(float, const Vec3& point, const Vec3&) {
  ++hits;
  // The face is the object's x-y plane; the ring is the distance from its middle.
  const Vec3 local = transform().inverseTransformPoint(point);
  const float r = std::hypot(local.x, local.y);
  lastScore = std::clamp(10 - static_cast<int>(std::floor(r / radius * 10.0f)), 0, 10);
  totalScore += lastScore;
  if (!holeMesh_) {
    holeMesh_ = primitives::cylinder(0.018f, 0.004f, 10);
    holeMaterial_ = Material::make({0.05f, 0.04f, 0.03f, 1.0f}, "BulletHole");
    holeMaterial_->unlit = true;
  }
  // Only so many holes are kept: the oldest go as new ones come.
  if (transform().children().size() > 40) runtime().destroy(transform().children().front()->gameObject());
  GameObject& hole = runtime().createObject("Hole", &transform());
  hole.setLayer(gameObject().layer());
  hole.addComponent<MeshRenderer>(holeMesh_, holeMaterial_);
  hole.transform().setLocalPosition({local.x, local.y, -0.012f});
  hole.transform().setLocalRotation(eulerToQuat({90.0f, 0.0f, 0.0f}));
}

}  // namespace rl
