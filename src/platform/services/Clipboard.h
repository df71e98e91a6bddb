#pragma once
// The desktop's clipboard (through SDL; it needs the video subsystem, which a window has).
#include <string>

namespace rl {

// True when the text is on the clipboard; false (and logged) when there is none to use.
bool copyToClipboard(const std::string& text);

}  // namespace rl
