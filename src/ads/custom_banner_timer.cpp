/*
 * Runs the banner strip from the ad manager's events. Enabling the component fetches the promotion
 * slots and subscribes to show and hide; a show request starts a rotation that draws a new slot
 * after each wait, and hiding stops it and switches the strip off. Called is true while a rotation
 * runs, so repeated requests do not restart it. rand holds the slot last drawn, which ties the
 * strip to the page a tap opens.
 */
#include "ads/custom_banner_timer.h"

#include "ads/AdManager.h"
#include "ads/Get_Data_From_Server.h"
#include "ads/PromotionLook.h"
#include "common/links.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rl {

namespace {
constexpr const char* kRotation = "banner rotation";
// Draws before a list holding nothing but this game gives up.
constexpr int kMaxDraws = 64;
}  // namespace

void custom_banner_timer::Awake() {
  gameObject().setTag(kTag);
  if (!ads_obj) ads_obj = runtime().findWithTag(AdManager::kTag);
}

void custom_banner_timer::OnEnable() {
  const std::string& store = promotionSettings().storeDetailsAddress;
  server_script = findPromotionClient(runtime());
  games = promotionSlots(store, server_script.get());
  AdManager::On_Hide_Custom_Banner.add(this, [self = Ref<custom_banner_timer>(this)] {
    if (self) self->close_btn_banner();
  });
  AdManager::On_Show_Custom_Banner.add(this, [self = Ref<custom_banner_timer>(this)] {
    if (self) self->on_btn_banner();
  });
  if (CanShowCustomBanner) on_btn_banner();
}

void custom_banner_timer::Start() {
  if (!AdManager::internetReachable) close_btn_banner();
}

void custom_banner_timer::OnDisable() {
  // Left true, this would make on_btn_banner return early at the next enable, and no rotation
  // would start.
  Called = false;
  AdManager::On_Hide_Custom_Banner.remove(this);
  AdManager::On_Show_Custom_Banner.remove(this);
}

void custom_banner_timer::on_btn_banner() {
  if (AdManager::internetReachable && CanShowCustomBanner) {
    if (Called) return;
    Called = true;
    stopAllSequences();
    rand = Random::range(1, PromotionList::kGames);
    startSequence(kRotation, rotation());
    return;
  }
  Called = false;
  stopAllSequences();
  disable_all();
}

Sequence custom_banner_timer::rotation() {
  const std::string own = promotionSettings().ownStoreLink();
  while (true) {
    int draws = 0;
    do {
      // This game's own link or a missing picture rejects a draw. draws counts rejections only, so
      // at most 64 slots are drawn: the 64th rejection makes ++draws equal kMaxDraws and ends the
      // loop.
      rand = Random::range(1, PromotionList::kGames);
    } while ((games.links[rand] == own || !games.images[rand]) && ++draws < kMaxDraws);
    // The loop also ends when the draws run out, so the last slot has to be tested again.
    if (games.links[rand] == own || !games.images[rand]) {
      // Nothing to promote (only this game, or no pictures at all): no empty strip.
      disable_all();
      // Lets a later show request start a new rotation.
      Called = false;
      co_return;
    }
    if (!banner_obj) {
      log::debug("Banner obj not assigned");
    } else {
      showPromotedGame(games, rand, icon.get(), game_name.get(), shownIcon_);
      banner_obj->setActive(true);
    }
    co_await Seconds(kRotationSeconds);
  }
}

void custom_banner_timer::open_link() {
  playPromotionClick(runtime());
  links::openStorePage(games.links[rand], promotionSettings().storeDetailsAddress, "promoted game's store");
}

void custom_banner_timer::close_btn_banner() {
  Called = false;
  stopAllSequences();
  disable_all();
}

void custom_banner_timer::disable_all() {
  if (banner_obj) banner_obj->setActive(false);
}

void custom_banner_timer::switchOff() {
  // With this off, later show requests only hide the strip.
  CanShowCustomBanner = false;
  close_btn_banner();
}

}  // namespace rl
