// arsenal.json, its checks, then the prices the shop asks of it.
#include "FuzzInput.h"
#include "common/ArsenalTable.h"

// Loads the input as the arsenal table, runs its checks, then asks for every price.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rl;
  fuzz::quietLog();
  auto table = loadArsenalTable(fuzz::writeInput(data, size, "arsenal.json"));
  if (!table.value) return 0;
  checkArsenalTable(*table.value);
  const int weapons = static_cast<int>(table.value->weapons.size());
  const int skins = static_cast<int>(table.value->skins.size());
  // Both loops run past either end: with 2 weapons, w goes from -1 to 3.
  for (int w = -1; w <= weapons + 1; ++w) {
    fuzz::keep(table.value->price(w));
    for (int s = -1; s <= skins + 1; ++s) fuzz::keep(table.value->skinPrice(w, s));
  }
  return 0;
}
