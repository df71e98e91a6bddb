#pragma once
// The settings' DISPLAY page: window, borderless or fullscreen, the window size, vsync,
// a frame-rate cap and the HUD's scale. Each applies to the window at once and is saved.
namespace rl {

class GameObject;
class Runtime;
class Transform;

GameObject& buildDisplaySettingsPanel(Runtime& rt, Transform& parent, GameObject& settingsCard);

}  // namespace rl
