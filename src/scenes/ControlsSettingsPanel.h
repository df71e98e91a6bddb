#pragma once
// The settings' CONTROLS page: field of view, scope sensitivity, inverted look, the pad's
// stick dead zone, and every rebindable input's key or mouse button and pad button, with a
// reset to the defaults. Opened from the settings card, whose place it takes until BACK.
namespace rl {

class GameObject;
class Runtime;
class Transform;

GameObject& buildControlsSettingsPanel(Runtime& rt, Transform& parent, GameObject& settingsCard);

}  // namespace rl
