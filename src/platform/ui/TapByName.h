#pragma once
// Presses an interface element by its object name, the way a finger would: a tap at the
// middle of its on-screen rectangle through the event system. Only an active element
// that is on top at that point can be pressed, so a covered or hidden button can't be.
// Used by the autoplay robot and by tests.
#include <string_view>

namespace rl {

class Runtime;

// False (with the reason in the log) when no such element is showing or another covers it.
bool tapByName(Runtime& runtime, std::string_view name);
// Whether tapByName would press it now.
bool canTap(Runtime& runtime, std::string_view name);

}  // namespace rl
