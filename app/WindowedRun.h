#pragma once
// A run of the game in a window: the runtime follows the steady clock (or steps a fixed
// 1/60 s a frame) until the window is closed, or, with a screenshot requested, until that
// frame has been saved.
#include "WindowedSession.h"

#include <iosfwd>

namespace rl::app {

int runWindowed(const WindowedOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rl::app
