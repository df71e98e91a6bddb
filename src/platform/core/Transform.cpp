/*
 * Keeps local position, rotation and scale as the source of truth and derives world values from
 * them on demand. Setters write a local value and mark the node and its descendants stale; the
 * getters then recompute through the parent chain and cache the matrix and the rotation
 * separately. World setters convert into the parent's space and go through the local ones. Parent
 * and child links are raw pointers, kept in step on both sides.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace rl {

Transform::~Transform() {
  // Children are destroyed by their game objects; here we only unhook the links.
  for (Transform* c : children_) c->parent_ = nullptr;
  // The parent's list holds a raw pointer to this node, which would dangle if it stayed there.
  detachFromParent();
}

// The matrix and the rotation are refreshed independently, so the walk may stop only when both are
// stale. Refreshing a node refreshes its ancestors first, so a stale node can't have a fresh
// descendant.
void Transform::markDirty() {
  hasChanged = true;
  if (dirty_ && rotationDirty_) return;  // a dirty node's descendants are already dirty
  dirty_ = rotationDirty_ = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  dirty_ = false;  // force propagation even if this node was dirty already
  markDirty();
}

void Transform::setLocalRotation(const Quat& r) {
  localRotation_ = glm::normalize(r);
  dirty_ = false;
  markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  dirty_ = false;
  markDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Applied right to left: scale, then rotate, then move into the parent's space.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
  if (rotationDirty_) {
    // Normalizing again keeps rounding errors from building up down a deep chain.
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

// A per-axis product that ignores rotations between the levels, so it is only approximate under a
// rotated, unevenly scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const Vec3& p) {
  // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
  setLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const Quat& r) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& r) {
  setPosition(p);
  setRotation(r);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::inverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::translate(const Vec3& delta, Space relativeTo) {
  // A Self delta is turned by the rotation but not scaled, so its length stays in world units.
  setPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space relativeTo) {
  Quat q = eulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) setLocalRotation(localRotation_ * q);
  else setRotation(q * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axisDir, float degrees) {
  Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axisDir));
  // Half a turn about the up axis through x = 1 takes an object from x = 2 to x = 0.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  Vec3 dir = worldPoint - position();
  if (glm::length(dir) < 1e-6f) return;
  setRotation(lookRotation(dir, worldUp));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before detaching, while the old parent chain still defines the world pose.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  detachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  if (keepWorld) {
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // Written without marking anything stale; the two setters below do that. World scale 2 under a
    // parent of scale 4 gives 0.5, and the floor avoids dividing by zero.
    localScale_ = worldScale / glm::max(parentScale, Vec3(1e-6f));
    setRotation(worldRot);
    setPosition(worldPos);
  } else {
    dirty_ = false;
    markDirty();
  }
  gameObject().onParentChanged();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Follows the first child matching each part and doesn't back up to try a namesake. An empty path
// gives null.
Transform* Transform::find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : node->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node == this ? nullptr : const_cast<Transform*>(node);
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace rl
