// tips.json.
#include "FuzzInput.h"
#include "meta/LoadingTips.h"

// Feeds the input to the tips loader and ignores the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rl::fuzz::quietLog();
  rl::loadLoadingTips(rl::fuzz::writeInput(data, size, "tips.json"));
  return 0;
}
