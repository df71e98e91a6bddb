#pragma once
// Moves the player: a capsule that walks, sprints, crouches, goes prone and jumps over
// the physics world, sliding along walls and snapping to the ground on slopes and steps.
// The capsule is swept with sphere casts and moved directly (a kinematic body), which
// keeps the feel exact at any frame rate. Weapons read the flags below.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>

namespace rl {

class GameObject;
class InputState;

class PlayerMotor : public Component {
 public:
  // The saved key (the game names it) of the walking-speed setting, 0..1, read when the
  // motor wakes; 0.5 when absent or unnamed.
  std::string speedKey;

  // --- shape ---
  float radius = 0.35f;
  float standingHeight = 1.8f;
  float crouchHeight = 1.2f;
  float proneHeight = 0.6f;
  float stepHeight = 0.35f;
  float slopeLimit = 50.0f;  // degrees
  // What the capsule collides with: everything but the player's own layers and the
  // ignore-ray layer.
  uint32_t collisionMask = ~((1u << 2) | (1u << 11) | (1u << 20));

  // --- speeds (m/s) ---
  float minWalkSpeed = 2.5f;  // at setting 0
  float maxWalkSpeed = 5.5f;  // at setting 1
  float walkSpeed = 4.0f;     // from the setting
  float sprintFactor = 1.6f;
  float crouchFactor = 0.5f;
  float proneFactor = 0.25f;
  float acceleration = 14.0f;     // m/s² towards the wanted speed on the ground
  float airAcceleration = 3.0f;
  float jumpHeight = 1.0f;

  // --- flags the weapon reads and sets ---
  bool grounded = false;
  bool moving = false;
  bool sprinting = false;
  bool crouched = false;
  bool prone = false;
  bool jumping = false;
  float fallingDistance = 0.0f;  // how far the current fall has gone (m)
  bool canSprint = true;         // the weapon clears it while firing
  bool sprintReload = false;     // reloading is allowed while sprinting
  bool cancelSprint = false;     // set for a frame to end a sprint
  bool sprintForwardOnly = true; // sprint only while pushing forward
  bool hideWeapon = false;
  bool lowerGunForClimb = false;
  bool holdingObject = false;
  float inputX = 0.0f;           // horizontal (strafe) input
  float inputY = 0.0f;           // forward input
  float heightModifier = 0.0f;   // eye height offset from crouch and prone (negative)

  // Held at a post: no walking, jumping, crouching or falling; only the view turns. The
  // game holds its player so where he keeps to the post he was put at.
  bool heldStill = false;

  Ref<InputState> input;  // the sibling InputState when empty
  // The eye node, kept at eyeHeight + heightModifier so crouching lowers the view.
  Ref<GameObject> eyeObject;
  float eyeHeight = 1.355f;

  Vec3 velocity() const { return velocity_; }
  float height() const { return height_; }
  // Reads the walking-speed setting again (the settings screen asks for this).
  void readSpeedSetting();
  // Stops dead (after a teleport or at a post).
  void stop();

  void Awake() override;
  void FixedUpdate() override;

 private:
  void readInput();
  void updateStance(float dt);
  bool standingRoomFor(float height) const;
  // Sweeps the capsule by `delta` with sliding; returns the movement done.
  Vec3 sweep(const Vec3& delta);
  // Moves the feet down by `descent`, landing on walkable ground on the way.
  void fallOrLand(float descent);
  float currentSpeed() const;

  Vec3 velocity_{0.0f};
  float height_ = 1.8f;
  float fallStartY_ = 0.0f;
  bool wasGrounded_ = false;
  bool crouchToggle_ = false;
  bool proneToggle_ = false;
  bool jumpQueued_ = false;
};

}  // namespace rl
