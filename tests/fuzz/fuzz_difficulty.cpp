// difficulty.json, then the fire of every level as the wave system asks for it.
#include "FuzzInput.h"
#include "level/DifficultyTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rl;
  fuzz::quietLog();
  auto table = loadDifficultyTable(fuzz::writeInput(data, size, "difficulty.json"));
  if (!table.value) return 0;
  for (int level : {-5, 0, 1, 7, 60, 519, 520, 100000}) fuzz::keep(static_cast<int>(table.value->forLevel(level).damage));
  return 0;
}
