/*
 * Shows a full-screen promotion when the ad manager raises On_Show_Custom_Interstitial, and opens
 * the matching store page on a tap. Awake fills the links from the packaged promotions, and Start
 * lays the client's downloaded pictures and links over them. Each showing draws a slot, remembers
 * its link in SelectedLink and activates the picture's object. The ways of closing it meet in
 * close_btn, which asks for the default banner again.
 */
#include "ads/Custom_Interstitial.h"

#include "ads/AdManager.h"
#include "ads/Get_Data_From_Server.h"
#include "ads/PromotionCatalog.h"
#include "ads/PromotionLook.h"
#include "common/links.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"

namespace rl {

bool Custom_Interstitial::custom_ins_started = false;

AdManager* Custom_Interstitial::manager() const { return ads_obj ? ads_obj->getComponent<AdManager>() : nullptr; }

void Custom_Interstitial::Awake() {
  if (!ads_obj) ads_obj = runtime().findWithTag(AdManager::kTag);
  const PackagedPromotions& packaged = packagedPromotions(promotionSettings().storeDetailsAddress);
  for (int k = 1; k <= kPictures; ++k)
    if (links[k].empty()) links[k] = packaged.pictureLinks[k];
  custom_ins_started = false;
  close_btn();
}

std::shared_ptr<Texture> Custom_Interstitial::picture(int k) const {
  // Slot 0 is unused, so valid slots start at 1.
  if (k < 1 || k > kPictures) return nullptr;
  return inst_images[k] ? inst_images[k] : packagedPromotionPictures()[k];
}

void Custom_Interstitial::Start() {
  random_number_for_links = Get_Data_From_Server::inst_random_no;
  server_obj = findPromotionClient(runtime());
  if (Get_Data_From_Server* client = server_obj.get()) {
    for (int k = 1; k < Get_Data_From_Server::kSelectedSlots && k <= kPictures; ++k) {
      // Picture and link are replaced as a pair, so a tap opens the store page of the game in the
      // picture. An empty slot keeps its packaged entry.
      if (!client->Selected_Inst_images[k]) continue;
      inst_images[k] = client->Selected_Inst_images[k];
      links[k] = client->Selected_inst_links[k];
    }
  }
  // All four panels must be assigned; if one is missing, IsInGame stays as it was.
  if (LevelStartPanel && PausePanel && VictoryPanel && FailPanel &&
      (LevelStartPanel->activeSelf() || PausePanel->activeSelf() || VictoryPanel->activeSelf() ||
       FailPanel->activeSelf()))
    IsInGame = true;
}

void Custom_Interstitial::OnEnable() {
  server_obj = findPromotionClient(runtime());
  // The component is the key under which OnDisable removes the handler again. The handler checks
  // its own reference before calling back.
  AdManager::On_Show_Custom_Interstitial.add(this, [self = Ref<Custom_Interstitial>(this)] {
    if (self) self->Show_Custom_Interstitial();
  });
  if (!AdManager::internetReachable) close_btn();
}

void Custom_Interstitial::OnDisable() { AdManager::On_Show_Custom_Interstitial.remove(this); }

void Custom_Interstitial::Show_Custom_Interstitial() {
  if (!AdManager::internetReachable) {
    close_btn();
    return;
  }
  if (TimerImageObj) TimerImageObj->setActive(true);
  // Raised before a picture is found, so the path without one must go through UI_Close_btn to
  // lower it again.
  custom_ins_started = true;
  if (AdManager* ads = manager()) ads->HideBanner();
  int a = Random::range(1, kPictures);
  // Nothing shown yet and no picture in the slot drawn: the first slot that has one.
  for (int k = 1; !shown_ && !(picture(a) && !links[a].empty()) && k <= kPictures; ++k) a = k;
  // If a later draw hits a slot without a picture or link, this is skipped and the previous
  // picture returns with its own SelectedLink.
  if (std::shared_ptr<Texture> chosen = picture(a); chosen && !links[a].empty() && inst_bg) {
    // shown_ is set only through this call, and the test below relies on it.
    showPicture(chosen, *inst_bg, shown_);
    SelectedLink = links[a];
  }
  if (!shown_) {
    // No picture at all (a broken install): nothing to show.
    UI_Close_btn();
    return;
  }
  if (inst_bg) inst_bg->gameObject().setActive(true);
}

void Custom_Interstitial::open_game() {
  playPromotionClick(runtime());
  links::openStorePage(SelectedLink, promotionSettings().storeDetailsAddress, "promoted game's store");
  UI_Close_btn();
}

void Custom_Interstitial::open_privacy() {
  playPromotionClick(runtime());
  links::ensureLoaded();
  links::open(links::privacy_link, "privacy policy");
  UI_Close_btn();
}

// The close for a promotion that was on screen: it lowers custom_ins_started too, which close_btn
// alone leaves untouched.
void Custom_Interstitial::UI_Close_btn() {
  custom_ins_started = false;
  close_btn();
}

// Also runs when nothing is open, as from Awake, so the banner request goes out then as well.
void Custom_Interstitial::close_btn() {
  if (inst_bg) inst_bg->gameObject().setActive(false);
  ShowBannerRespectively();
}

void Custom_Interstitial::Show_Banner(int type) {
  if (AdManager* ads = manager()) ads->ShowBanner(type);
}

void Custom_Interstitial::Hide_Banner() {
  if (AdManager* ads = manager()) ads->HideBanner();
}

void Custom_Interstitial::ShowBannerRespectively() { Show_Banner(static_cast<int>(BANNERTYPE::DefaultBanner)); }

}  // namespace rl
