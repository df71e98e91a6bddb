#pragma once
// Runs the game's command line in the test program, as a shell would run `ridgeline ARGS`.
#include "App.h"

#include <sstream>
#include <string>
#include <vector>

namespace rl::test {

struct Result {
  int code;
  std::string out, err;
};

inline Result run(std::vector<std::string> args) {
  args.insert(args.begin(), "ridgeline");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  int code = app::run(static_cast<int>(argv.size()), argv.data(), out, err);
  return {code, out.str(), err.str()};
}

}  // namespace rl::test
