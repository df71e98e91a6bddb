#include "scenes/FreeGiftPanels.h"

#include "audio/Messages.h"
#include "hud/popup_scaling.h"
#include "hud/reward_video_interface.h"
#include "meta/main_menu_1.h"
#include "meta/reward_coins.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenKit.h"

namespace rl {

using namespace screen;

namespace {
const Vec4 kTeal{0.10f, 0.52f, 0.56f, 1.0f};

void sound(Runtime& rt, const Message<>& cue) {
  if (GameObject* camera = rt.findWithTag("MainCamera")) camera->sendMessage(cue);
}
}  // namespace

FreeGiftPanels buildFreeGiftPanels(Runtime& rt, Transform& parent, main_menu_1& menu) {
  Ref<main_menu_1> menuRef(&menu);

  // What the video pays: the coins over the menu, OK back to where the player was.
  Card paid = card(rt, "FreeCoinsPanel", parent, {600, 380}, kGold, "FREE COINS");
  Transform& pb = paid.body->transform();
  label(element(rt, "Message", pb, {0.5f, 0.0f}, {0, 120}, {520, 40}), "YOU GOT FREE COINS", 28, TextAlign::Center,
        kMuted);
  coin(rt, pb, {0.5f, 0.0f}, {-80, 200}, 64);
  Text& amount = label(element(rt, "Coins", pb, {0.5f, 0.0f}, {-36, 200}, {220, 80}, {0.0f, 0.5f}), "0", 70,
                       TextAlign::Left, kGold);
  Button& ok = button(rt, "OkButton", pb, {0.5f, 1.0f}, {0, -30}, {240, 72}, kGreen, "OK", 32, false, {0.5f, 1.0f});
  reward_coins& coins = paid.root->addComponent<reward_coins>();
  Ref<reward_coins> coinsRef(&coins);
  ok.onClick.addListener([coinsRef, menuRef] {
    if (coinsRef) coinsRef->ok_pressed();
    if (menuRef) menuRef->refreshCoins();
  });
  addPopIn(*paid.body);
  paid.root->setActive(false);

  // The offer: a short video for free coins, or word that none is to be had just now.
  Card c = card(rt, "RewardPanel", parent, {720, 440}, kTeal, "FREE GIFT");
  Transform& b = c.body->transform();
  coin(rt, b, {0.5f, 0.0f}, {-270, 150}, 74);
  coin(rt, b, {0.5f, 0.0f}, {-222, 176}, 58);
  label(element(rt, "Message", b, {0.5f, 0.0f}, {50, 160}, {480, 110}), "WATCH A SHORT VIDEO AND GET FREE COINS", 28,
        TextAlign::Left, kWhite)
      .wrap = true;
  // Behind the watch button, read only when there is no video to offer.
  label(element(rt, "NoVideo", b, {0.5f, 1.0f}, {0, -168}, {350, 70}), "NO VIDEO RIGHT NOW. TRY AGAIN LATER.", 24,
        TextAlign::Center, kMuted)
      .wrap = true;
  Button& watch = button(rt, "WatchVideoButton", b, {0.5f, 1.0f}, {0, -126}, {360, 84}, kGreen, "WATCH VIDEO", 34,
                         false, {0.5f, 1.0f});
  paint(watch.gameObject(), kGreen);  // covers the no-video line while it can be pressed
  reward_video_interface& offer = watch.gameObject().addComponent<reward_video_interface>();
  offer.is_any_panel_to_enable = true;
  offer.random_coins_or_not = true;
  offer.random_range_start = 10;
  offer.random_range_end = 31;
  offer.panel_to_enable_for_reward = paid.root;
  offer.coins_text = &amount;
  Ref<reward_video_interface> offerRef(&offer);
  Ref<GameObject> cardRef(c.root);
  watch.onClick.addListener([offerRef, cardRef, menuRef] {
    // Back to the menu while the video plays; the coins panel comes over it when paid.
    if (cardRef) cardRef->setActive(false);
    if (menuRef && menuRef->main_menu_panel) menuRef->main_menu_panel->setActive(true);
    if (offerRef) offerRef->double_coins_pressed();
  });
  Button& back = button(rt, "BackButton", b, {0.5f, 1.0f}, {0, -34}, {240, 66}, kGrey, "BACK", 28, false,
                        {0.5f, 1.0f});
  back.onClick.addListener([cardRef, menuRef] {
    if (cardRef) cardRef->setActive(false);
    if (menuRef && menuRef->main_menu_panel) menuRef->main_menu_panel->setActive(true);
    if (menuRef) sound(menuRef->runtime(), msg::audio::play_back_sound);
  });
  c.root->setActive(false);
  return {c.root, &offer, &coins};
}

void wireFreeGiftPanels(const FreeGiftPanels& gift, main_menu_1& menu) {
  gift.coinsPanel->main_menu_panel = menu.main_menu_panel;
  gift.coinsPanel->setting_menu_panel = menu.setting_menu_panel;
  gift.coinsPanel->level_selection_panel = menu.level_selection_panel;
  // Each opening of the card offers a video again, if one is to be had.
  if (!menu.main_menu_panel) return;
  Transform* opener = menu.main_menu_panel->transform().find("RewardButton");
  Button* button = opener ? opener->gameObject().getComponent<Button>() : nullptr;
  if (!button) return;
  Ref<GameObject> watch(&gift.offer->gameObject());
  button->onClick.addListener([watch] {
    if (watch) watch->setActive(true);
  });
}

}  // namespace rl
