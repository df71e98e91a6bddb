#pragma once
// `ridgeline sounds DIR`: writes every sound the game generates as a WAV file into DIR,
// one line per clip with its length and peak, to listen to them or check them with sox.
#include <iosfwd>
#include <string>

namespace rl::app {

int runSoundsCommand(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace rl::app
