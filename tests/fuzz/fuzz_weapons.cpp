// weapons.json.
#include "FuzzInput.h"
#include "combat/WeaponTableLoader.h"

// Loads the input as a weapon table and checks it only if loading succeeded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rl;
  fuzz::quietLog();
  auto table = loadWeaponTable(fuzz::writeInput(data, size, "weapons.json"));
  if (table.ok()) checkWeaponTable(*table.value);
  return 0;
}
