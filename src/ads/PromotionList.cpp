/*
 * Turns the comma-separated promotion text into numbered names and store links. The text is split
 * into non-blank entries, ids are cleaned, and the store address is put in front of each. One
 * unusable id rejects the whole list, with the reason in `why`.
 */
#include "ads/PromotionList.h"

namespace rl {
namespace {

// Only decides where an id starts and ends; other characters between those ends are kept.
bool countsForId(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string cleanPackageId(const std::string& raw) {
  std::string squeezed;
  for (char c : raw) {
    if (c != ' ' && c != '\n' && c != '\r') squeezed += c;
  }
  size_t first = 0;
  while (first < squeezed.size() && !countsForId(squeezed[first])) ++first;
  size_t last = squeezed.size();
  while (last > first && !countsForId(squeezed[last - 1])) --last;
  return squeezed.substr(first, last - first);
}

std::vector<std::string> splitPromotionEntries(const std::string& text) {
  std::vector<std::string> entries;
  std::string current;
  // Blank entries are dropped, so a doubled comma does not shift the pairs of id and name that
  // follow.
  auto flush = [&] {
    bool blank = true;
    for (char c : current) {
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') blank = false;
    }
    if (!blank) entries.push_back(current);
    current.clear();
  };
  for (char c : text) {
    if (c == ',') {
      flush();
    } else {
      current += c;
    }
  }
  // The last entry has no comma after it and would be lost without this.
  flush();
  return entries;
}

std::optional<PromotionList> parsePromotionList(const std::string& text, const std::string& storeDetailsAddress,
                                                std::string& why) {
  const std::vector<std::string> entries = splitPromotionEntries(text);
  if (entries.size() < 2 * PromotionList::kGames) {
    why = "the list has " + std::to_string(entries.size()) + " entries, fewer than 32";
    return std::nullopt;
  }
  PromotionList list;
  for (int k = 1; k <= PromotionList::kGames; ++k) {
    // Pair k sits at 2k - 2 and 2k - 1: entries 0 and 1 for the first game, 30 and 31 for the
    // sixteenth.
    const std::string id = cleanPackageId(entries[2 * k - 2]);
    if (id.empty()) {
      why = "entry " + std::to_string(2 * k - 1) + " is not a package id";
      return std::nullopt;
    }
    // A name is used exactly as written, apart from the line break that may follow a comma.
    std::string name = entries[2 * k - 1];
    while (!name.empty() && (name.front() == '\n' || name.front() == '\r')) name.erase(name.begin());
    list.names[k] = name;
    list.links[k] = storeDetailsAddress + id;
  }
  for (int i = 1; i <= PromotionList::kInterstitials; ++i) {
    // Counted from the end: in a list of 37 entries, i = 1 reads entry 36 and i = 5 reads entry
    // 32.
    const std::string id = cleanPackageId(entries[entries.size() - i]);
    if (id.empty()) {
      why = "the interstitial entry " + std::to_string(i) + " from the end is not a package id";
      return std::nullopt;
    }
    list.instLinks[i] = storeDetailsAddress + id;
  }
  return list;
}

}  // namespace rl
