/*
 * Translates between a Control and the short text that stands for it. Mouse buttons, pad buttons
 * and triggers go through small constant tables searched in either direction, while keys are left
 * to SDL's scancode names. Failure is not an error in either direction: a control without a name
 * gives an empty string, and text that matches nothing gives a Control of kind None.
 */
#include "platform/input/ControlNames.h"

#include <SDL2/SDL_scancode.h>
#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace rl {

namespace {

struct Named {
  int code;
  const char* name;
};

// The codes come from the enums rather than from the row order, so rows can be moved freely.
constexpr Named kMouseNames[] = {
    {static_cast<int>(MouseButton::Left), "LMB"},   {static_cast<int>(MouseButton::Right), "RMB"},
    {static_cast<int>(MouseButton::Middle), "MMB"}, {static_cast<int>(MouseButton::X1), "MB4"},
    {static_cast<int>(MouseButton::X2), "MB5"},
};

constexpr Named kPadNames[] = {
    {static_cast<int>(GamepadButton::A), "A"},
    {static_cast<int>(GamepadButton::B), "B"},
    {static_cast<int>(GamepadButton::X), "X"},
    {static_cast<int>(GamepadButton::Y), "Y"},
    {static_cast<int>(GamepadButton::Back), "BACK"},
    {static_cast<int>(GamepadButton::Guide), "GUIDE"},
    {static_cast<int>(GamepadButton::Start), "START"},
    {static_cast<int>(GamepadButton::LeftStick), "LS"},
    {static_cast<int>(GamepadButton::RightStick), "RS"},
    {static_cast<int>(GamepadButton::LeftShoulder), "LB"},
    {static_cast<int>(GamepadButton::RightShoulder), "RB"},
    {static_cast<int>(GamepadButton::DpadUp), "D-UP"},
    {static_cast<int>(GamepadButton::DpadDown), "D-DOWN"},
    {static_cast<int>(GamepadButton::DpadLeft), "D-LEFT"},
    {static_cast<int>(GamepadButton::DpadRight), "D-RIGHT"},
};

constexpr Named kTriggerNames[] = {
    {static_cast<int>(GamepadAxis::TriggerLeft), "LT"},
    {static_cast<int>(GamepadAxis::TriggerRight), "RT"},
};

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char holding a non-ASCII byte can be.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

template <std::size_t N>
const char* nameOf(const Named (&table)[N], int code) {
  for (const Named& n : table)
    if (n.code == code) return n.name;
  return nullptr;
}

// The comparison is exact, so the caller passes the name already in capitals. The code is written
// on a match and left alone otherwise.
template <std::size_t N>
bool codeOf(const Named (&table)[N], const std::string& name, int& code) {
  for (const Named& n : table)
    if (name == n.name) {
      code = n.code;
      return true;
    }
  return false;
}

}  // namespace

std::string controlName(const Control& control) {
  switch (control.kind) {
    case Control::Kind::Key: {
      // Scancode 0 is SDL's "unknown", and SDL_NUM_SCANCODES is one past the last valid value.
      if (control.code <= 0 || control.code >= SDL_NUM_SCANCODES) return "";
      const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(control.code));
      return name ? upper(name) : "";
    }
    case Control::Kind::Mouse:
      if (const char* n = nameOf(kMouseNames, control.code)) return n;
      return "";
    case Control::Kind::PadButton:
      if (const char* n = nameOf(kPadNames, control.code)) return n;
      return "";
    case Control::Kind::PadTrigger:
      if (const char* n = nameOf(kTriggerNames, control.code)) return n;
      return "";
    case Control::Kind::None:
      break;
  }
  return "";
}

Control controlFromName(std::string_view text) {
  // Saved text is only trusted this far: a bounded length, and a name from a table.
  if (text.empty() || text.size() > 40) return {};
  const std::string name = upper(text);
  int code = 0;
  if (codeOf(kMouseNames, name, code)) return {Control::Kind::Mouse, code};
  if (codeOf(kPadNames, name, code)) return {Control::Kind::PadButton, code};
  if (codeOf(kTriggerNames, name, code)) return {Control::Kind::PadTrigger, code};
  // SDL ignores case here, so the text goes in as given. The copy into a std::string supplies the
  // terminating null that a string_view does not promise.
  const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(text).c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) return {};
  return Control::key(static_cast<Key>(scancode));
}

}  // namespace rl
