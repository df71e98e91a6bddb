// store.json, then the offers as the store's pages read them.
#include "FuzzInput.h"
#include "common/StoreTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rl;
  fuzz::quietLog();
  auto table = loadStoreTable(fuzz::writeInput(data, size, "store.json"));
  if (!table.value) return 0;
  for (int p = 0; p < kStorePages; ++p)
    for (const StoreOffer& o : table.value->offers(static_cast<StorePage>(p))) fuzz::keep(o.items + o.price);
  return 0;
}
