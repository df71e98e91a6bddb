// The looks (light and colours) of environments.json, and a look found by a name.
#include "FuzzInput.h"
#include "level/EnvironmentLooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rl;
  fuzz::quietLog();
  auto looks = loadEnvironmentLooks(fuzz::writeInput(data, size, "environments.json"));
  if (looks.value) {
    looks.value->find("Mission map");
    looks.value->find("");
  }
  return 0;
}
