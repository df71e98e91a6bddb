#pragma once
// `ridgeline validate [DIR]`: checks the data tables as the game would load them.
#include <iosfwd>
#include <string>

namespace rl::app {

int runValidateCommand(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace rl::app
