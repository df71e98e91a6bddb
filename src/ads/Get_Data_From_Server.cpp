/*
 * Downloads the promotion list, then an icon sheet and one interstitial picture, and keeps the
 * results in slots the in-house ads read. Every request goes through fetch, which passes a
 * successful body to an on... handler, and that hands it to the matching take... method. The
 * take... methods check the body first and store nothing if it is refused. The list must come
 * first, because an interstitial picture takes its link from it. The counters are static and so
 * shared by all copies of the client.
 */
#include "ads/Get_Data_From_Server.h"

#include "ads/AdManager.h"
#include "ads/PromotionCatalog.h"
#include "ads/PromotionList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/net/NetSystem.h"
#include "platform/render/Texture.h"

namespace rl {

int Get_Data_From_Server::inst_random_no = 0;
int Get_Data_From_Server::inst_counter = 0;
int Get_Data_From_Server::native_counter = 0;

namespace {

// Download limits in bytes: 256 KiB for the list and 4 MiB for a picture.
constexpr std::size_t kListCap = 256 * 1024;
constexpr std::size_t kPictureCap = 4u << 20;
constexpr int kSheetSize = 512;

}  // namespace

void Get_Data_From_Server::resetStatics() {
  inst_random_no = 0;
  inst_counter = 0;
  native_counter = 0;
}

void Get_Data_From_Server::applySettings(const AdsSettings& settings) {
  MyWebLink = settings.promotionSite;
  my_package_id = settings.packageId;
  storeDetailsAddress = settings.storeDetailsAddress;
  account_name_is = settings.account_name_is;
}

void Get_Data_From_Server::Awake() {
  // The tag is how other components, such as the analytics reporters, find this client.
  gameObject().setTag(AdManager::kTag);
  runtime().dontDestroyOnLoad(gameObject());
  applySettings(loadAdsSettings(dataDirectory() / "config.json"));
  inst_random_no = Random::range(1, total_inst_ads);
  native_counter = 1;
}

void Get_Data_From_Server::Start() { DownloadPromotionList(); }

void Get_Data_From_Server::fetch(const std::string& url, std::size_t cap,
                                 void (Get_Data_From_Server::*onBody)(const std::string&, int), int tag) {
  if (MyWebLink.empty()) return;  // no promotion site: the packaged entries stay
  // The reply may come after this component is gone, so the callback holds a Ref and tests it
  // before touching any member.
  Ref<Get_Data_From_Server> self(this);
  ++inFlight_;
  runtime().system<NetSystem>().fetcher().get(url, {4000, downloadDeadlineMs, cap}, [self, onBody, tag](net::FetchResult r) {
    if (!self) return;
    --self->inFlight_;
    // A failed download ends here without a retry; the count of requests in flight has already
    // gone down.
    if (r.ok()) ((*self.get()).*onBody)(r.body, tag);
  });
}

void Get_Data_From_Server::DownloadPromotionList() {
  fetch(MyWebLink + my_package_id + "/compaign.html", kListCap, &Get_Data_From_Server::onList, 0);
}

void Get_Data_From_Server::DownloadIconSheet() {
  fetch(MyWebLink + my_package_id + "/ads.jpg", kPictureCap, &Get_Data_From_Server::onSheet, 0);
}

void Get_Data_From_Server::DownloadInterstitialPicture() {
  int n = Random::range(1, 5);
  while (n == PreRandVal) n = Random::range(1, 5);
  PreRandVal = n;
  fetch(MyWebLink + "inst1/" + std::to_string(n) + ".jpg", kPictureCap, &Get_Data_From_Server::onPicture, n);
}

void Get_Data_From_Server::onList(const std::string& body, int) {
  // A refused list stops the chain, so neither the sheet nor a picture is requested.
  if (!takePromotionList(body)) return;
  DownloadIconSheet();
  DownloadInterstitialPicture();
}

void Get_Data_From_Server::onSheet(const std::string& body, int) { takeIconSheet(body); }

void Get_Data_From_Server::onPicture(const std::string& body, int pictureNumber) {
  takeInterstitialPicture(pictureNumber, body);
}

bool Get_Data_From_Server::takePromotionList(const std::string& text) {
  std::string why;
  auto list = parsePromotionList(text, storeDetailsAddress, why);
  if (!list) {
    log::warn("promotion list ignored: {}; the packaged games stay", why);
    return false;
  }
  LinksGot = true;
  // Slots count from 1; slot 0 is left empty.
  for (int k = 1; k <= PromotionList::kGames; ++k) {
    native_names[k] = list->names[k];
    native_links[k] = list->links[k];
  }
  for (int i = 1; i <= PromotionList::kInterstitials; ++i) {
    inst_links[i] = list->instLinks[i];
    top_new_games_links[i] = list->instLinks[i];
  }
  return true;
}

bool Get_Data_From_Server::takeIconSheet(const std::string& bytes) {
  PictureRules rules;
  // Any sheet other than 512 by 512 is refused before it is cut into icons.
  rules.exactWidth = rules.exactHeight = kSheetSize;
  std::string why;
  auto sheet = Texture::decodeChecked(bytes, rules, why, "promo icon sheet");
  if (!sheet) {
    log::warn("promotion icon sheet ignored: {}", why);
    return false;
  }
  NativeIconGot = true;
  const auto icons = cutPromotionIcons(*sheet);
  for (int k = 1; k <= PromotionList::kGames; ++k) native_images[k] = icons[k];
  return true;
}

// n must be 1 to 5, since it also picks the link below.
bool Get_Data_From_Server::takeInterstitialPicture(int n, const std::string& bytes) {
  std::string why;
  auto picture = Texture::decodeChecked(bytes, PictureRules{}, why, "promo interstitial " + std::to_string(n));
  if (!picture) {
    log::warn("interstitial picture {} ignored: {}", n, why);
    return false;
  }
  // Arrivals fill slots 1 and 2 in turn: with the counter at 2, c is 3 and the picture is dropped.
  // A refused picture uses up no slot, because the counter moves only after both checks.
  const int c = inst_counter + 1;
  if (c >= kSelectedSlots) {
    log::info("interstitial picture {} dropped: two pictures have arrived already", n);
    return false;
  }
  inst_counter = c;
  Inst_images[c] = picture;
  Selected_Inst_images[c] = picture;
  // Links run opposite to the picture numbers: picture 1 takes link 5, picture 2 link 4, and
  // picture 3 link 3.
  Selected_inst_links[c] = inst_links[6 - n];
  return true;
}

std::string Get_Data_From_Server::RandomTopNewGamesLink() const {
  return top_new_games_links[Random::range(1, kInstSlots - 1)];
}

}  // namespace rl
