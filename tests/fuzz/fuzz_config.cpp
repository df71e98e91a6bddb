// config.json (the start-up switches).
#include "FuzzInput.h"
#include "meta/StartupSettings.h"

// Loads the input as start-up settings, then reads the default coins from the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rl::fuzz::quietLog();
  rl::loadStartupSettings(rl::fuzz::writeInput(data, size, "config.json")).default_coins();
  return 0;
}
