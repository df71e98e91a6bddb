#pragma once
// The list of the maker's promoted games, packaged with the game or downloaded from the
// promotion site: comma-separated entries (empty ones ignored, line breaks allowed); the
// first 32 are 16 pairs of package id and display name, the last five are the package ids
// of the five interstitial promotions (the fifth from last for picture 1).
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace rl {

// A package id without its spaces and line breaks, and without whatever comes before
// its first or after its last lowercase letter or digit.
std::string cleanPackageId(const std::string& raw);

std::vector<std::string> splitPromotionEntries(const std::string& text);

struct PromotionList {
  static constexpr int kGames = 16;
  static constexpr int kInterstitials = 5;
  // Slot 0 stays empty; slots 1..16.
  std::array<std::string, kGames + 1> names;
  std::array<std::string, kGames + 1> links;
  // Slots 1..5: the store links of the interstitial promotions, picture n's at slot 6 - n.
  std::array<std::string, kInterstitials + 1> instLinks;
};

// The list, or nothing (with the reason) when it has fewer than 32 entries or an id with
// no lowercase letter or digit.
std::optional<PromotionList> parsePromotionList(const std::string& text, const std::string& storeDetailsAddress,
                                                std::string& why);

}  // namespace rl
