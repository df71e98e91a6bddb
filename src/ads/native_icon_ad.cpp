#include "ads/native_icon_ad.h"

#include "ads/AdManager.h"
#include "ads/PromotionLook.h"
#include "common/links.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "ads/Get_Data_From_Server.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rl {

namespace {
constexpr const char* kRotation = "icon ad rotation";
}

void native_icon_ad::OnEnable() {
  if (!AdManager::internetReachable) {
    gameObject().setActive(false);
    return;
  }
  server_script = findPromotionClient(runtime());
  games = promotionSlots(promotionSettings().storeDetailsAddress, server_games_off ? nullptr : server_script.get());
  startSequence(kRotation, rotation());
}

void native_icon_ad::Start() { server_script = findPromotionClient(runtime()); }

void native_icon_ad::OnDisable() { stopSequence(kRotation); }

void native_icon_ad::OnDestroy() { stopSequence(kRotation); }

Sequence native_icon_ad::rotation() {
  const std::string own = promotionSettings().ownStoreLink();
  while (true) {
    int k = Random::range(1, PromotionList::kGames);
    // The very first game shown is never this one, so the square is not empty at first.
    for (int draws = 0; rand == 0 && games.links[k] == own && draws < 64; ++draws)
      k = Random::range(1, PromotionList::kGames);
    if (!games.images[k]) {
      // A slot without an icon ends the rotation; the last game stays. With none shown
      // yet there is nothing to show: the square goes rather than stand empty.
      if (rand == 0) gameObject().setActive(false);
      co_return;
    }
    if (!icon || !game_name) {
      log::debug("Icon or game name {} is not assigned", name());
    } else if (games.links[k] != own) {
      rand = k;
      showPromotedGame(games, k, icon.get(), game_name.get(), shownIcon_);
    }
    co_await Seconds(kRotationSeconds);
  }
}

void native_icon_ad::open_link() {
  playPromotionClick(runtime());
  links::openStorePage(games.links[rand], promotionSettings().storeDetailsAddress, "promoted game's store");
}

void native_icon_ad::open_sponsored_link() {
  playPromotionClick(runtime());
  links::ensureLoaded();
  links::open(links::privacy_link, "privacy policy");
}

}  // namespace rl
