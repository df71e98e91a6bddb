#pragma once
// Waits for the control the player wants on a named input: the next key or mouse button
// (keyboard slot) or pad button or trigger (pad slot). Escape gives up; Backspace empties
// the slot. The choice goes through the bindings' checks: a control already in use is
// refused and `message` says so. While it waits, `overlay` covers the screen (so the
// click that is being bound presses nothing) and the menu's keys are off.
#include "common/ControlBindings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace rl {

class GameObject;
class MenuNavigator;
class Text;

class BindingCapture : public Component {
 public:
  Ref<GameObject> overlay;
  Ref<Text> prompt;   // on the overlay: what to press
  Ref<Text> message;  // under the table: what became of the last choice
  // Called after every change, to show the table again.
  std::function<void()> onChanged;

  void begin(const std::string& input, const char* label, ControlBindings::Slot slot);
  bool waiting() const { return waiting_; }
  // Puts every input back on its defaults.
  void resetAll();

  void Update() override;
  void OnDisable() override;

 private:
  Control pressed() const;
  void finish(const Control& control, bool cancelled);
  void menuKeys(bool on);

  std::string input_;
  std::string label_;
  ControlBindings::Slot slot_ = ControlBindings::Slot::KeyboardMouse;
  bool waiting_ = false;
  int framesWaited_ = 0;
  bool closing_ = false;  // the overlay stays until the mouse buttons are up
  Ref<MenuNavigator> navigator_;
};

}  // namespace rl
