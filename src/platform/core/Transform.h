#pragma once
// Position, rotation and scale of a game object in a parent/child hierarchy. World
// matrices are cached and recomputed only after something above them moved.
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <string_view>
#include <vector>

namespace rl {

class GameObject;

enum class Space { Self, World };

class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform() override;

  GameObject& gameObject() const { return *owner_; }

  // Local values, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& r);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& r);
  void setPositionAndRotation(const Vec3& p, const Quat& r);
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }

  Vec3 forward() const { return rotation() * axis::kForward; }
  Vec3 right() const { return rotation() * axis::kRight; }
  Vec3 up() const { return rotation() * axis::kUp; }
  void setForward(const Vec3& direction) { setRotation(lookRotation(direction)); }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 transformDirection(const Vec3& local) const;  // rotation only
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 inverseTransformDirection(const Vec3& world) const;

  void translate(const Vec3& delta, Space relativeTo = Space::Self);
  void rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void lookAt(const Vec3& worldPoint, const Vec3& worldUp = axis::kUp);
  void lookAt(const Transform& target, const Vec3& worldUp = axis::kUp) {
    lookAt(target.position(), worldUp);
  }

  // Hierarchy. With keepWorld the object stays where it is in the world.
  Transform* parent() const { return parent_; }
  void setParent(Transform* newParent, bool keepWorld = true);
  Transform& root();
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a "a/b/c" path of names, direct children first.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  int siblingIndex() const;

  // Set whenever the world pose changed; whoever syncs to it (physics, audio) clears it.
  bool hasChanged = true;

 private:
  friend class Runtime;
  void markDirty();
  void detachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable bool dirty_ = true;
  // The world rotation, kept like world_ (a crowd's hit zones ask for it every step).
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool rotationDirty_ = true;
};

}  // namespace rl
