#pragma once
// Keys and pad buttons for everything on the mission's HUD, and the hints that show them.
// Pressing a key presses its HUD button the way a click would (so it does exactly what
// the button does, and nothing while the button is hidden or greyed out). While the
// keyboard, the mouse or a pad was the last thing used, each button wears a small key
// cap and the on-screen scope and reload controls (made for thumbs) give way to a strip
// of hints; a touch brings the thumb controls back and hides the hints.
#include "common/ControlBindings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/InputTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rl {

class Button;
class GameObject;
class InputSystem;
class Text;

class MissionControls : public Component {
 public:
  // The named inputs the HUD's buttons answer.
  static constexpr const char* kMedKit = ControlBindings::kMedKit;
  static constexpr const char* kAirStrike = ControlBindings::kAirStrike;
  static constexpr const char* kShield = ControlBindings::kShield;
  static constexpr const char* kAutoShoot = ControlBindings::kAutoShoot;
  static constexpr const char* kNextWeapon = ControlBindings::kNextWeapon;
  static constexpr const char* kWeapon1 = ControlBindings::kWeapon1;
  static constexpr const char* kWeapon2 = ControlBindings::kWeapon2;

  struct Action {
    std::string input;     // a named button of the input system
    Ref<Button> button;    // the HUD button it presses
  };
  std::vector<Action> actions;
  // The loadout's weapon buttons, in order (the set on show is the one used).
  std::vector<std::vector<Ref<Button>>> weaponSets;

  // A key cap: its text says the key or the pad button, whichever was used last.
  struct Hint {
    Ref<Text> text;
    std::string keyboard, pad;
    // With a named input, the cap shows what it is bound to instead; on the pad, what
    // `padInput` is bound to when it names one (the pad steps through the weapons).
    std::string input;
    std::string padInput;
  };
  std::vector<Hint> hints;
  // Shown with the hints (caps and the strip), and the thumb controls shown without them.
  std::vector<Ref<GameObject>> hintObjects;
  std::vector<Ref<GameObject>> touchControls;

  // Whether the keyboard and mouse or a pad is in use (else touch).
  bool showingHints() const { return hintsShown_; }

  // The mission's bindings, as the player set them in the settings.
  static void installBindings(InputSystem& input);

  void Awake() override;
  void Update() override;

 private:
  void showHints(bool on, bool pad);
  bool hintsShown_ = false;
  bool padShown_ = false;
  bool first_ = true;
  std::size_t next_ = 0;
};

}  // namespace rl
