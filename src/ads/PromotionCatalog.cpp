/*
 * Supplies the games, icons and full-screen pictures that the in-house ads show. The packaged list
 * and icons are read at first use and cached per store address, because the finished links contain
 * that address. The pictures have a cache of their own. promotionSlots() lays downloaded entries
 * over a copy of the packaged ones, while promotionAssetFaults() reads the files directly and
 * bypasses the caches.
 */
#include "ads/PromotionCatalog.h"

#include "ads/Get_Data_From_Server.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Texture.h"

#include <map>
#include <optional>

namespace rl {
namespace {

constexpr int kSheetSize = 512;
constexpr int kIconSize = 128;

// cutPromotionIcons() computes fixed offsets into the sheet, so any other size is refused at
// decoding.
PictureRules sheetRules() {
  PictureRules rules;
  rules.exactWidth = rules.exactHeight = kSheetSize;
  return rules;
}

// A null result leaves the reason in `why`, whether reading or decoding failed.
std::shared_ptr<Texture> readPicture(const std::filesystem::path& file, const PictureRules& rules, std::string& why) {
  std::optional<std::string> bytes = readDataFile(file, why);
  if (!bytes) return nullptr;
  auto picture = Texture::decodeChecked(*bytes, rules, why, file.filename().string());
  if (picture) {
    picture->repeat = false;
  }
  return picture;
}

// packagedPromotions() hands out references into this map. Adding another store address does not
// move existing entries, but clearing the map ends them.
std::map<std::string, PackagedPromotions>& cache() {
  static std::map<std::string, PackagedPromotions> byStore;
  return byStore;
}

std::filesystem::path& folderInUse() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path promotionFolder() {
  return folderInUse().empty() ? dataDirectory() / kPromotionFolder : folderInUse();
}

// The optional tells "not read yet" from "read, but every slot is empty".
std::optional<PromotionPictures>& picturesRead() {
  static std::optional<PromotionPictures> pictures;
  return pictures;
}

}  // namespace

std::string promotionPictureFile(int n) { return "interstitial" + std::to_string(n) + ".jpg"; }

// Slots count row by row from 1. Slot 6 gives row 1 and column 1, so its first pixel starts at
// byte (128 * 512 + 128) * 4 = 262656. A sheet of another size yields only empty slots.
std::array<std::shared_ptr<Texture>, PromotionList::kGames + 1> cutPromotionIcons(const Texture& sheet) {
  std::array<std::shared_ptr<Texture>, PromotionList::kGames + 1> icons;
  if (sheet.width() != kSheetSize || sheet.height() != kSheetSize) return icons;
  const auto& src = sheet.pixels();
  for (int k = 1; k <= PromotionList::kGames; ++k) {
    const int row = (k - 1) / 4;  // 0 = top; the texture's rows run from the top
    const int col = (k - 1) % 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(kIconSize) * kIconSize * 4);
    for (int y = 0; y < kIconSize; ++y) {
      const size_t from = (static_cast<size_t>(row * kIconSize + y) * kSheetSize + col * kIconSize) * 4;
      // Copies one icon row of 128 pixels, 512 bytes. The source then moves on by a whole sheet
      // row, the target by an icon row.
      std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(from), kIconSize * 4,
                  rgba.begin() + static_cast<std::ptrdiff_t>(y) * kIconSize * 4);
    }
    icons[k] = std::make_shared<Texture>(kIconSize, kIconSize, std::move(rgba), "promo icon " + std::to_string(k));
    icons[k]->repeat = false;
  }
  return icons;
}

const PackagedPromotions& packagedPromotions(const std::string& storeDetailsAddress) {
  auto found = cache().find(storeDetailsAddress);
  if (found != cache().end()) return found->second;
  // The entry exists before anything is read, so a failure is cached too: the files are not tried
  // again and the warning is not repeated at every call.
  PackagedPromotions& out = cache()[storeDetailsAddress];
  const std::filesystem::path dir = promotionFolder();
  std::string why;
  if (std::optional<std::string> text = readDataFile(dir / kPromotionListFile, why)) {
    if (auto list = parsePromotionList(*text, storeDetailsAddress, why)) {
      out.games.names = list->names;
      out.games.links = list->links;
      // The parser numbers these links from the end of the list. Picture 1 therefore takes slot 5,
      // the fifth from last, and picture 5 takes slot 1, the last.
      for (int n = 1; n <= PromotionList::kInterstitials; ++n) out.pictureLinks[n] = list->instLinks[6 - n];
    } else {
      log::warn("{}: {}; no packaged games to promote", (dir / kPromotionListFile).string(), why);
    }
  } else {
    log::warn("{}: {}; no packaged games to promote", (dir / kPromotionListFile).string(), why);
  }
  // Read independently of the list, so a broken list still leaves the icons, and the other way
  // round.
  if (auto sheet = readPicture(dir / kPromotionIconsFile, sheetRules(), why)) {
    out.games.images = cutPromotionIcons(*sheet);
  } else {
    log::warn("{}: {}; the packaged games have no icons", (dir / kPromotionIconsFile).string(), why);
  }
  return out;
}

const PromotionPictures& packagedPromotionPictures() {
  std::optional<PromotionPictures>& pictures = picturesRead();
  if (pictures) return *pictures;
  // Filled before decoding, so a missing picture stays an empty slot until
  // forgetPackagedPromotions() resets it.
  pictures.emplace();
  const std::filesystem::path dir = promotionFolder();
  std::string why;
  for (int n = 1; n <= PromotionList::kInterstitials; ++n) {
    (*pictures)[n] = readPicture(dir / promotionPictureFile(n), PictureRules{}, why);
    if (!(*pictures)[n]) log::warn("{}: {}", (dir / promotionPictureFile(n)).string(), why);
  }
  return *pictures;
}

// References returned earlier by packagedPromotions() and packagedPromotionPictures() are invalid
// after this call.
void forgetPackagedPromotions(const std::filesystem::path& folder) {
  cache().clear();
  picturesRead().reset();
  folderInUse() = folder;
}

PromotionSlots promotionSlots(const std::string& storeDetailsAddress, const Get_Data_From_Server* client) {
  // This is a copy, so the downloaded entries never get into the cache.
  PromotionSlots slots = packagedPromotions(storeDetailsAddress).games;
  if (!client) return slots;
  for (int k = 1; k < Get_Data_From_Server::kSlots && k <= PromotionList::kGames; ++k) {
    if (!client->native_images[k]) continue;  // a slot without a downloaded icon stays packaged
    // Icon, link and name change together, so an icon cannot lead to a different game's page.
    slots.images[k] = client->native_images[k];
    slots.links[k] = client->native_links[k];
    slots.names[k] = client->native_names[k];
  }
  return slots;
}

std::vector<std::string> promotionAssetFaults(const std::filesystem::path& dataDir) {
  std::vector<std::string> faults;
  const std::filesystem::path dir = dataDir / kPromotionFolder;
  std::string why;
  const std::string listFile = (std::filesystem::path(kPromotionFolder) / kPromotionListFile).string();
  if (std::optional<std::string> text = readDataFile(dir / kPromotionListFile, why)) {
    // Only success or failure matters here. The address just becomes part of links that are thrown
    // away.
    if (!parsePromotionList(*text, "https://store.invalid/details?id=", why)) faults.push_back(listFile + ": " + why);
  } else {
    faults.push_back(listFile + ": " + why);
  }
  if (!readPicture(dir / kPromotionIconsFile, sheetRules(), why))
    faults.push_back((std::filesystem::path(kPromotionFolder) / kPromotionIconsFile).string() +
                     ": " + why + " (a 512 x 512 JPEG of 4 x 4 icons)");
  for (int n = 1; n <= PromotionList::kInterstitials; ++n)
    if (!readPicture(dir / promotionPictureFile(n), PictureRules{}, why))
      faults.push_back((std::filesystem::path(kPromotionFolder) / promotionPictureFile(n)).string() + ": " + why);
  return faults;
}

}  // namespace rl
