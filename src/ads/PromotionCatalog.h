#pragma once
// The cross-promotion the in-house banner and icon ads show: the list and icon sheet
// packaged in data/promo/, slot by slot replaced by what the promotion client has
// downloaded. Slot 0 stays empty; slots 1..16 hold the maker's games.
#include "ads/PromotionList.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class Get_Data_From_Server;
class Texture;

inline constexpr const char* kPromotionFolder = "promo";
inline constexpr const char* kPromotionListFile = "games.txt";
inline constexpr const char* kPromotionIconsFile = "icons.jpg";
// The full-screen pictures are interstitial1.jpg .. interstitial5.jpg.
std::string promotionPictureFile(int n);

struct PromotionSlots {
  std::array<std::shared_ptr<Texture>, PromotionList::kGames + 1> images;
  std::array<std::string, PromotionList::kGames + 1> names;
  std::array<std::string, PromotionList::kGames + 1> links;
};

// The 16 icons of a 512 x 512 sheet: slot 1 is the top left, 4 the top right, 16 the
// bottom right. Entry 0 stays empty.
std::array<std::shared_ptr<Texture>, PromotionList::kGames + 1> cutPromotionIcons(const Texture& sheet);

// What ships with the game, read from the data folder once per run: a missing or broken
// file is logged and its slots stay empty (the ads then show nothing from it).
struct PackagedPromotions {
  PromotionSlots games;
  // Slots 1..5: the store links of the full-screen pictures (picture n's link is the
  // list's fifth-from-last entry for n = 1 ... the last for n = 5).
  std::array<std::string, PromotionList::kInterstitials + 1> pictureLinks;
};
const PackagedPromotions& packagedPromotions(const std::string& storeDetailsAddress);
using PromotionPictures = std::array<std::shared_ptr<Texture>, PromotionList::kInterstitials + 1>;
// Slots 1..5: the full-screen pictures, decoded at the first call (they are seen only when
// an ad is, so the menu does not wait for them). A missing or broken one is logged and
// its slot stays empty.
const PromotionPictures& packagedPromotionPictures();
// Reads the packaged cross-promotion (list, icons and pictures) again at the next use, from `folder` (tests; empty:
// the data folder's promo/).
void forgetPackagedPromotions(const std::filesystem::path& folder = {});

// The packaged games with every slot whose icon the client has downloaded replaced by
// the downloaded icon, name and link.
PromotionSlots promotionSlots(const std::string& storeDetailsAddress, const Get_Data_From_Server* client);

// Every fault of data/promo/ in `dataDir` (for `ridgeline validate`).
std::vector<std::string> promotionAssetFaults(const std::filesystem::path& dataDir);

}  // namespace rl
