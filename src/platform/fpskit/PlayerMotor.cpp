/*
 * Each FixedUpdate turns input into a stance, a horizontal velocity, a swept move and then a rise
 * or drop that decides whether the player is grounded. The transform's position is the feet.
 * Velocity, height and the grounded flag carry over: the stance sets the height the sweeps use,
 * and the last step's ground check governs sprinting, jumping and acceleration in this one.
 * Horizontal movement comes first, so the floor is looked for where the player ends up.
 */
#include "platform/fpskit/PlayerMotor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// Gap kept in front of obstacles: casts reach this much further than the move, and the move stops
// this much short of the hit.
constexpr float kSkin = 0.02f;

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

void PlayerMotor::Awake() {
  readSpeedSetting();
  height_ = standingHeight;
  fallStartY_ = transform().position().y;
}

void PlayerMotor::readSpeedSetting() {
  float setting = speedKey.empty() ? 0.5f : prefs().getFloat(speedKey, 0.5f);
  if (!std::isfinite(setting)) {
    log::warn("PlayerMotor: saved {} is not a number; using 0.5", speedKey);
    setting = 0.5f;
  }
  // At the default limits, a setting of 0.5 gives 4 m/s.
  walkSpeed = lerp(minWalkSpeed, maxWalkSpeed, std::clamp(setting, 0.0f, 1.0f));
}

void PlayerMotor::stop() {
  velocity_ = Vec3(0.0f);
  moving = sprinting = jumping = false;
  fallingDistance = 0.0f;
  // Restarting the fall here keeps the height difference of a teleport from counting as falling
  // distance.
  fallStartY_ = transform().position().y;
}

void PlayerMotor::readInput() {
  InputState* in = input.get();
  if (!in) in = getComponent<InputState>();
  if (!in) {
    inputX = inputY = 0.0f;
    return;
  }
  inputX = in->moveX;
  inputY = in->moveY;
  // The two toggles exclude each other, so crouch pressed while prone changes to a crouch. If both
  // are pressed in one step, prone wins because it is handled last.
  if (in->crouch.pressed) {
    crouchToggle_ = !crouchToggle_;
    proneToggle_ = false;
  }
  if (in->prone.pressed) {
    proneToggle_ = !proneToggle_;
    crouchToggle_ = false;
  }
  if (in->jump.pressed) jumpQueued_ = true;
  bool wantsSprint = in->sprint.held && canSprint && !cancelSprint && !crouchToggle_ && !proneToggle_ &&
                     (!sprintForwardOnly || inputY > 0.1f);
  sprinting = wantsSprint && grounded && (std::fabs(inputX) + std::fabs(inputY) > 0.1f);
  cancelSprint = false;
}

float PlayerMotor::currentSpeed() const {
  float speed = finiteOr(walkSpeed, 4.0f);
  if (prone) return speed * proneFactor;
  if (crouched) return speed * crouchFactor;
  if (sprinting) return speed * sprintFactor;
  return speed;
}

bool PlayerMotor::standingRoomFor(float h) const {
  if (h <= height_) return true;
  auto& physics = runtime().system<PhysicsWorld>();
  Vec3 top = transform().position() + Vec3(0.0f, height_ - radius, 0.0f);
  // Casts from the capsule's top sphere over the height to be gained. The slightly smaller radius
  // keeps walls at the player's sides from counting as a ceiling.
  auto hit = physics.sphereCast(top, radius * 0.95f, axis::kUp, h - height_, collisionMask);
  return !hit;
}

void PlayerMotor::updateStance(float dt) {
  // A jump stands the player up; standing is refused under a low ceiling.
  if (jumpQueued_ && (crouchToggle_ || proneToggle_)) {
    crouchToggle_ = proneToggle_ = false;
    // The press is spent on standing up; jumping takes another one.
    jumpQueued_ = false;
  }
  float wanted = proneToggle_ ? proneHeight : crouchToggle_ ? crouchHeight : standingHeight;
  if (!standingRoomFor(wanted)) {
    wanted = height_;
    // When standing is refused, the stance goes back to a crouch so speed and flags match the low
    // body. From prone, the crouch height is then tried on the next step.
    if (!proneToggle_ && !crouchToggle_) crouchToggle_ = height_ < standingHeight;
  }
  height_ = moveTowards(height_, wanted, 4.0f * dt);
  prone = proneToggle_;
  crouched = crouchToggle_;
  // A full crouch gives 1.2 - 1.8 = -0.6, which lowers the eye from 1.355 to 0.755.
  heightModifier = height_ - standingHeight;
  if (GameObject* eye = eyeObject.get()) {
    Vec3 p = eye->transform().localPosition();
    eye->transform().setLocalPosition(Vec3(p.x, eyeHeight + heightModifier, p.z));
  }
}

Vec3 PlayerMotor::sweep(const Vec3& delta) {
  auto& physics = runtime().system<PhysicsWorld>();
  Vec3 moved(0.0f);
  Vec3 remaining = delta;
  Vec3 firstNormal(0.0f);
  for (int pass = 0; pass < 3; ++pass) {
    float length = glm::length(remaining);
    if (length < 1e-5f) break;
    Vec3 dir = remaining / length;
    Vec3 base = transform().position() + moved;
    // The capsule as two spheres: above the step height at the bottom, and the top.
    float bottomY = std::min(radius + stepHeight, std::max(radius, height_ - radius));
    // The lower sphere's underside sits at step height, so low ledges pass beneath it and
    // fallOrLand lifts the feet onto them. Standing centres are at 0.70 and 1.45; when prone both
    // fall together at 0.35.
    Vec3 centres[2] = {base + Vec3(0.0f, bottomY, 0.0f), base + Vec3(0.0f, std::max(bottomY, height_ - radius), 0.0f)};
    std::optional<RaycastHit> nearest;
    for (const Vec3& c : centres) {
      auto hit = physics.sphereCast(c, radius, dir, length + kSkin, collisionMask);
      if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    }
    if (!nearest) {
      moved += remaining;
      break;
    }
    float travel = std::max(0.0f, nearest->distance - kSkin);
    moved += dir * travel;
    Vec3 n = nearest->normal;
    n.y = 0.0f;  // walls block sideways; the ground check handles floors
    if (glm::length(n) < 1e-4f) break;
    n = glm::normalize(n);
    Vec3 rest = dir * (length - travel);
    // Drops the part heading into the wall and keeps the slide: a rest of (0.1, 0, 0.1) against
    // normal (-1, 0, 0) becomes (0, 0, 0.1).
    rest -= n * glm::dot(rest, n);
    // Two walls in a corner: slide along their crease, or stop.
    if (pass > 0 && glm::dot(rest, firstNormal) < 0.0f) {
      // firstNormal holds the previous pass's wall. Both normals are flat, so the crease is
      // vertical and a horizontal move has nothing left along it: the player stops in the corner.
      Vec3 crease = glm::cross(firstNormal, n);
      rest = glm::length(crease) > 1e-4f ? glm::normalize(crease) * glm::dot(rest, glm::normalize(crease)) : Vec3(0.0f);
    }
    firstNormal = n;
    remaining = rest;
  }
  transform().setPosition(transform().position() + moved);
  return moved;
}

void PlayerMotor::fallOrLand(float descent) {
  auto& physics = runtime().system<PhysicsWorld>();
  Vec3 feet = transform().position();
  float castRadius = radius * 0.9f;
  float lift = stepHeight + castRadius;
  // Walking off a step keeps the feet on the ground instead of hopping into the air.
  float snap = wasGrounded_ && !jumping ? stepHeight : kSkin;
  float distance = lift - castRadius + descent + snap;
  grounded = false;
  auto hit = physics.sphereCast(feet + Vec3(0.0f, lift, 0.0f), castRadius, -axis::kUp, distance, collisionMask);
  // At a limit of 50 degrees the normal's y must be at least about 0.64; steeper surfaces don't
  // count as ground.
  if (hit && hit->normal.y >= std::cos(glm::radians(slopeLimit))) {
    // The sphere's underside starts at step height above the feet, so with a 0.35 step a hit after
    // 0.15 raises them by 0.2.
    float floorY = feet.y + lift - castRadius - hit->distance;
    grounded = true;
    velocity_.y = 0.0f;
    transform().setPosition(Vec3(feet.x, floorY, feet.z));
    return;
  }
  transform().setPosition(feet - Vec3(0.0f, descent, 0.0f));
}

void PlayerMotor::FixedUpdate() {
  float dt = runtime().time().deltaTime();
  // The step length divides the distance moved further down, so it must be above zero.
  if (dt <= 0.0f) return;
  readInput();
  if (heldStill) {
    // At a post the body stays exactly where it was put; only the view turns.
    velocity_ = Vec3(0.0f);
    moving = sprinting = jumping = false;
    // Keeps a jump pressed at the post from firing once the hold ends.
    jumpQueued_ = false;
    grounded = true;
    fallingDistance = 0.0f;
    return;
  }
  updateStance(dt);

  // Wanted horizontal velocity in the player's yaw frame.
  Vec3 fwd = transform().forward();
  fwd.y = 0.0f;
  fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : axis::kForward;
  Vec3 right(fwd.z, 0.0f, -fwd.x);
  Vec2 in(finiteOr(inputX, 0.0f), finiteOr(inputY, 0.0f));
  // Diagonal input (1, 1) is cut to length 1, so it is no faster than straight ahead; partial
  // stick input keeps its smaller size.
  if (glm::length(in) > 1.0f) in = glm::normalize(in);
  Vec3 wanted = (right * in.x + fwd * in.y) * currentSpeed();
  Vec3 horizontal(velocity_.x, 0.0f, velocity_.z);
  horizontal = moveTowards(horizontal, wanted, (grounded ? acceleration : airAcceleration) * dt);
  velocity_.x = horizontal.x;
  velocity_.z = horizontal.z;

  float gravity = runtime().system<PhysicsWorld>().gravity().y;
  if (grounded && jumpQueued_) {
    // Launch speed whose rise under gravity ends at jumpHeight: 1 m at 9.81 m/s² needs about 4.43
    // m/s.
    velocity_.y = std::sqrt(2.0f * std::fabs(gravity) * std::max(0.0f, jumpHeight));
    jumping = true;
    grounded = false;
  }
  // Cleared in the air as well, so a press in mid-air isn't saved for the landing.
  jumpQueued_ = false;
  if (!grounded) velocity_.y += gravity * dt;

  Vec3 before = transform().position();
  sweep(Vec3(velocity_.x, 0.0f, velocity_.z) * dt);
  // Vertical motion: up against ceilings, down until the ground check catches it.
  if (velocity_.y > 0.0f) {
    auto& physics = runtime().system<PhysicsWorld>();
    Vec3 top = transform().position() + Vec3(0.0f, height_ - radius, 0.0f);
    float rise = velocity_.y * dt;
    if (auto hit = physics.sphereCast(top, radius * 0.95f, axis::kUp, rise + kSkin, collisionMask)) {
      rise = std::max(0.0f, hit->distance - kSkin);
      velocity_.y = 0.0f;
    }
    transform().setPosition(transform().position() + Vec3(0.0f, rise, 0.0f));
    grounded = false;
  } else {
    // On the ground the descent is 0, yet the cast must still run to notice a floor that has ended
    // or dropped.
    fallOrLand(-velocity_.y * dt);
  }
  wasGrounded_ = grounded;

  Vec3 after = transform().position();
  // The real movement, not the wish, so pushing into a wall doesn't count as moving.
  Vec3 actual = after - before;
  actual.y = 0.0f;
  moving = glm::length(actual) / dt > 0.2f && glm::length(in) > 0.05f;
  if (grounded) {
    jumping = false;
    fallingDistance = 0.0f;
    fallStartY_ = after.y;
  } else {
    // Falls count from the highest point reached: a jump that peaks 1 m up and ends 3 m below its
    // start measures 4 m.
    fallStartY_ = std::max(fallStartY_, after.y);
    fallingDistance = std::max(0.0f, fallStartY_ - after.y);
  }
  if (!grounded || !moving) sprinting = sprinting && grounded && moving;
}

}  // namespace rl
