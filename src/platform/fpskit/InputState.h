#pragma once
// The player's action inputs for this frame, read once from the named buttons of the
// input system (keys, mouse, gamepad and the on-screen buttons all feed those names),
// so the weapon and the body see one consistent set of held/pressed flags.
#include "platform/core/Component.h"

#include <string>

namespace rl {

// One action: held this frame, pressed this frame, released this frame.
struct ActionInput {
  bool held = false;
  bool pressed = false;
  bool released = false;
};

class InputState : public Component {
 public:
  // The button names read; the ones the input system doesn't know yet get a default
  // binding on Awake (keyboard and gamepad), so on-screen buttons can press them too.
  static constexpr const char* kFire = "Fire1";
  static constexpr const char* kZoom = "Fire2";
  static constexpr const char* kReload = "Reload";
  static constexpr const char* kFireMode = "FireMode";
  static constexpr const char* kMelee = "Melee";
  static constexpr const char* kGrenade = "Grenade";
  static constexpr const char* kFlashlight = "Flashlight";
  static constexpr const char* kJump = "Jump";
  static constexpr const char* kCrouch = "Crouch";
  static constexpr const char* kProne = "Prone";
  static constexpr const char* kSprint = "Sprint";

  ActionInput fire, zoom, reload, fireMode, melee, grenadeHold, flashlight;
  ActionInput jump, crouch, prone, sprint;
  // Movement axes ("Horizontal", "Vertical"), each in [-1, 1].
  float moveX = 0.0f;
  float moveY = 0.0f;

  // While false every action reads as idle (menus, death replay).
  bool inputEnabled = true;

  void Awake() override;
  void Update() override;
  // Reads the input system now (Update does this every frame).
  void refresh();

 private:
  void clear();
};

}  // namespace rl
