#pragma once
// The command line of the ridgeline executable.
#include <iosfwd>

namespace rl::app {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

int run(int argc, char** argv);
// As run, writing to the given streams (tests use this).
int run(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace rl::app
