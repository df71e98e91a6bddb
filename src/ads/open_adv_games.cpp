/*
 * Plays the promotion click, then opens the address made by appending the package id directly to
 * the store's base address.
 */
#include "ads/open_adv_games.h"

#include "ads/PromotionLook.h"
#include "common/links.h"

namespace rl {

void open_adv_games::open_link(const std::string& pkg_id) {
  playPromotionClick(runtime());
  const std::string& store = promotionSettings().storeDetailsAddress;
  links::openStorePage(store + pkg_id, store, "more games");
}

}  // namespace rl
