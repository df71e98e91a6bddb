#pragma once
// The consumables store's offers as data/store.json holds them: for med kits, air strikes,
// armour and shields, the packs on sale — how many items (armour: points) each gives and
// what it costs in coins. A file that breaks a rule is refused with every fault named; the store
// then sells from the fallback table.
#include "common/LoadResult.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace rl {

struct StoreOffer {
  int items = 0;  // med kits, air strikes or shields in the pack; armour points for armour
  int price = 0;  // coins
  std::string label;  // a short tag over the pack ("BEST VALUE"), may be empty
};

// The store's pages, in the order of their tabs.
enum class StorePage { MedKits = 0, AirStrikes = 1, Armour = 2, Shields = 3 };
inline constexpr int kStorePages = 4;
inline constexpr int kMaxOffersPerPage = 4;

struct StoreTable {
  std::array<std::vector<StoreOffer>, kStorePages> pages;
  const std::vector<StoreOffer>& offers(StorePage page) const { return pages[static_cast<int>(page)]; }
};

LoadResult<StoreTable> loadStoreTable(const std::filesystem::path& file);
// One pack per page at a modest price.
StoreTable fallbackStoreTable();
StoreTable loadStoreTableOrFallback(const std::filesystem::path& file);
// The table of the game's data folder, loaded once per process.
const StoreTable& shippedStoreTable();
// For the data validator: the faults of `dataDir`/store.json, empty when it is clean.
std::vector<std::string> storeTableFaults(const std::filesystem::path& dataDir);

}  // namespace rl
