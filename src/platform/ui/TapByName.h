#pragma once
// Presses an interface element by its object name, the way a finger would: a tap at the
// middle of its on-screen rectangle through the event system. Only an element that is
// showing, on top at that point and (for a button) interactable can be pressed, so a
// covered, hidden or greyed-out button can't be. Used by the autoplay robot and by tests.
#include <cstddef>
#include <string_view>
#include <vector>

namespace rl {

class GameObject;
class Runtime;

// Whether a finger could press this element now: showing, with an area, on top at its
// middle and (for a button) interactable.
bool canPress(Runtime& runtime, GameObject& object);
// Every element of that name a finger could press now, in the order they were made.
std::vector<GameObject*> tappable(Runtime& runtime, std::string_view name);
bool canTap(Runtime& runtime, std::string_view name);
// Taps the `which`-th pressable element of that name (wrapping round) with `finger`.
// False, with nothing pressed, when none is pressable.
bool tapByName(Runtime& runtime, std::string_view name, std::size_t which = 0, int finger = 0);

}  // namespace rl
