#pragma once
// A body made of jointed parts (a soldier's pelvis, spine, head and limbs). While the
// owner lives the parts are kinematic and follow their objects' animated pose; once
// activated they fall as dynamic bodies held together by the joints.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace rl {

class Rigidbody;
class Transform;

class Ragdoll : public Component {
 public:
  // Parts are added by the builder; each is a Rigidbody on its own child object.
  void addPart(Rigidbody& part);
  // Remembers a joint made with PhysicsWorld so it is removed with the ragdoll.
  void addJoint(int jointId) { joints_.push_back(jointId); }

  // true: every part turns dynamic and starts with `inheritVelocity`.
  // false: the parts are kinematic again and follow their objects.
  void setRagdollActive(bool active, const Vec3& inheritVelocity = Vec3(0.0f));
  bool isRagdollActive() const { return active_; }

  // Parts still alive, in the order they were added.
  std::vector<Rigidbody*> parts() const;
  // The part whose object has this name, or null.
  Rigidbody* part(std::string_view name) const;
  std::size_t jointCount() const { return joints_.size(); }

  void OnDestroy() override;

 private:
  std::vector<Ref<Rigidbody>> parts_;
  std::vector<int> joints_;
  bool active_ = false;
};

}  // namespace rl
