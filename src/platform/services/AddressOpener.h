#pragma once
// Opening a web or store address in the desktop's browser: the desktop's opener
// (xdg-open, found on PATH) is started with the address as its one argument, straight,
// with no shell between, and left to run on its own. Only https:// addresses of plain
// printable characters are opened; anything else is refused and logged.
#include <string>
#include <string_view>

namespace rl {

// Why an address can't be opened, or empty when it can.
std::string addressProblem(std::string_view address);

// True when the opener was started (not whether the browser showed the page).
bool openAddress(const std::string& address);

}  // namespace rl
