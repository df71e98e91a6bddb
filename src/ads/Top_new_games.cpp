/*
 * Opens the store page of a promoted game when pressed. Start() keeps the client it finds, or
 * hides the object when there is no internet or no client, and the press handler relies on that
 * reference.
 */
#include "ads/Top_new_games.h"

#include "ads/AdManager.h"
#include "ads/Get_Data_From_Server.h"
#include "ads/PromotionLook.h"
#include "common/links.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace rl {

void Top_new_games::Start() {
  Get_Data_From_Server* client = AdManager::internetReachable ? findPromotionClient(runtime()) : nullptr;
  if (client) {
    server_script = client;
  } else {
    gameObject().setActive(false);
  }
}

void Top_new_games::open_top_new_game() {
  Get_Data_From_Server* client = server_script.get();
  if (!client) return;
  playPromotionClick(runtime());
  const std::string& store = promotionSettings().storeDetailsAddress;
  std::string link = client->RandomTopNewGamesLink();
  // Until the promotion list has arrived, the packaged promotions stand in.
  if (link.empty() && !client->LinksGot) {
    link = packagedPromotions(store).pictureLinks[Random::range(1, PromotionList::kInterstitials)];
  }
  // The packaged link can be empty too, when its list could not be read; the press then opens
  // nothing.
  if (link.empty()) return;
  links::openStorePage(link, store, "top new game's store");
}

}  // namespace rl
