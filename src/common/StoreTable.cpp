/*
 * Turns the offer file into a StoreTable or a list of faults. The loader walks the page lists and
 * hands each element to the offer reader, while one TableReader gathers the faults into the
 * result; a value is set only if there are none. The other entry points build on that loader: one
 * logs the faults and falls back to built-in packs, one keeps that outcome for the process, and
 * one returns the faults alone.
 */
#include "common/StoreTable.h"

#include "common/TableReader.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace rl {
namespace {

using Json = nlohmann::json;

// Indexed by page number, so the order must match StorePage: pages[2] is filled from "armour".
constexpr const char* kPageKeys[kStorePages] = {"med_kits", "air_strikes", "armour", "shields"};
constexpr int kMaxPrice = 1000000;
constexpr int kMaxItems = 10000;

StoreOffer readOffer(TableReader& reader, const Json& j, const std::string& record) {
  StoreOffer offer;
  if (!reader.expectObject(j, record)) return offer;
  reader.allowOnly(j, record, {"items", "price", "label"});
  reader.readInt(j, "items", record, offer.items, true);
  reader.readInt(j, "price", record, offer.price, true);
  reader.readString(j, "label", record, offer.label);
  if (offer.items < 1 || offer.items > kMaxItems)
    reader.fault(record, "items must be 1 to " + std::to_string(kMaxItems) + ", not " + std::to_string(offer.items));
  if (offer.price < 1 || offer.price > kMaxPrice)
    reader.fault(record, "price must be 1 to " + std::to_string(kMaxPrice) + " coins, not " +
                             std::to_string(offer.price));
  if (offer.label.size() > 16) reader.fault(record, "label must be at most 16 characters");
  return offer;
}

}  // namespace

LoadResult<StoreTable> loadStoreTable(const std::filesystem::path& file) {
  LoadResult<StoreTable> result;
  TableReader reader("store.json", result.faults);
  auto json = reader.parse(file);
  if (!json || !reader.expectObject(*json, "")) return result;
  reader.allowOnly(*json, "", {"med_kits", "air_strikes", "armour", "shields"});
  StoreTable table;
  for (int p = 0; p < kStorePages; ++p) {
    const Json* list = reader.array(*json, kPageKeys[p], "");
    // array() has already added the fault; going on lets the other pages be checked in the same
    // pass.
    if (!list) continue;
    if (list->empty() || list->size() > kMaxOffersPerPage)
      reader.fault(kPageKeys[p], "needs 1 to " + std::to_string(kMaxOffersPerPage) + " offers, not " +
                                     std::to_string(list->size()));
    // An overlong list is still read up to the limit: 6 offers give one fault for the count, and
    // the first 4 are checked too.
    for (std::size_t i = 0; i < list->size() && i < kMaxOffersPerPage; ++i)
      table.pages[p].push_back(readOffer(reader, (*list)[i], recordAt("", kPageKeys[p], i)));
  }
  if (result.faults.empty()) result.value = std::move(table);
  return result;
}

StoreTable fallbackStoreTable() {
  StoreTable table;
  table.pages[0] = {{1, 50, ""}};
  table.pages[1] = {{1, 100, ""}};
  table.pages[2] = {{50, 150, ""}};
  table.pages[3] = {{1, 120, ""}};
  return table;
}

StoreTable loadStoreTableOrFallback(const std::filesystem::path& file) {
  auto loaded = loadStoreTable(file);
  if (loaded.ok()) return std::move(*loaded.value);
  for (const auto& f : loaded.faults) log::error("store: {}", f);
  log::error("store: {} faults in the offer table; the store sells its fallback packs", loaded.faults.size());
  return fallbackStoreTable();
}

const StoreTable& shippedStoreTable() {
  // Built on the first call and kept, so a later edit to the file, or a fallback once taken, lasts
  // until the process ends.
  static const StoreTable table = loadStoreTableOrFallback(dataDirectory() / "store.json");
  return table;
}

std::vector<std::string> storeTableFaults(const std::filesystem::path& dataDir) {
  return loadStoreTable(dataDir / "store.json").faults;
}

}  // namespace rl
