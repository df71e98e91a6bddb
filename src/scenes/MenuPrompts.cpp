/*
 * Builds three hidden prompt cards on one canvas and connects their buttons to the menu. Most
 * clicks travel as messages to the menu's object, while the rating card also has a dialog
 * component whose methods are called directly. The menu's fields are given the card roots so that
 * it can show them later. The menu's main panel must be set before this runs, because the dialog
 * copies it here.
 */
#include "scenes/MenuPrompts.h"
#include "meta/Messages.h"

#include "meta/main_menu_1.h"
#include "meta/rate_us_panel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenKit.h"

namespace rl {

namespace {

using namespace screen;

// The listener keeps a Ref and tests it at the click, so a click after the menu is gone does
// nothing.
void calls(Button& b, Ref<main_menu_1> menu, Message<> handler) {
  b.onClick.addListener([menu, handler] {
    if (menu) menu->gameObject().sendMessage(handler, SendOptions::RequireReceiver);
  });
}
void calls(Button& b, Ref<main_menu_1> menu, Message<int> handler, int value) {
  b.onClick.addListener([menu, handler, value] {
    if (menu) menu->gameObject().sendMessage(handler, value, SendOptions::RequireReceiver);
  });
}

// Two buttons side by side at the foot of a prompt.
std::pair<Button*, Button*> answers(Runtime& rt, Card& c, const char* leftName, const char* left, Vec4 leftColor,
                                    const char* rightName, const char* right) {
  // Both buttons hang from the bottom centre, 28 up. Centres at -140 and 140 with a width of 250
  // leave a gap of 30 between them.
  Transform& b = c.body->transform();
  Button& l = button(rt, leftName, b, {0.5f, 1.0f}, {-140, -28}, {250, 70}, leftColor, left, 28, false,
                     {0.5f, 1.0f});
  Button& r = button(rt, rightName, b, {0.5f, 1.0f}, {140, -28}, {250, 70}, kGrey, right, 28, false, {0.5f, 1.0f});
  return {&l, &r};
}

}  // namespace

void buildMenuPrompts(Runtime& rt, main_menu_1& menu, Ref<main_menu_1> ref) {
  GameObject& layer = canvas(rt, "MenuPrompts", 30);
  Transform& t = layer.transform();

  // Asked once on the way out: does the player like the game?
  Card like = prompt(rt, "WantToRate", t, kGold, "ENJOYING RIDGELINE?", "Tell us how the missions are treating you.");
  auto [yes, no] = answers(rt, like, "YesButton", "YES!", kGreen, "NotReallyButton", "NOT REALLY");
  // Both answers reach the same handler, told apart by the number: 1 for yes, 0 for no.
  calls(*yes, ref, msg::meta::yes_or_no, 1);
  calls(*no, ref, msg::meta::yes_or_no, 0);
  menu.want_to_rate = like.root;

  // The rating dialog: rating goes back to the menu, later closes the game.
  Card rate = prompt(rt, "RateUsPanel", t, kGold, "RATE US", "A few stars help more soldiers find the ridge.");
  rate_us_panel& dialog = rate.root->addComponent<rate_us_panel>();
  dialog.MainMenu = menu.main_menu_panel;
  Ref<rate_us_panel> dialogRef(&dialog);
  auto [rateNow, later] = answers(rt, rate, "RateNowButton", "RATE NOW", kGreen, "LaterButton", "LATER");
  calls(*rateNow, ref, msg::meta::rate_us_btn_pressed);
  // A second listener on the same button: the menu gets its message and the dialog does its own
  // part.
  rateNow->onClick.addListener([dialogRef] {
    if (dialogRef) dialogRef->rate_us_pressed();
  });
  later->onClick.addListener([dialogRef] {
    if (dialogRef) dialogRef->close_main_menu_pressed();
  });
  menu.rate_us_panel = rate.root;

  // Sharing: the game's line and link go to the clipboard, and the coins to the wallet.
  Card share = prompt(rt, "SharePanel", t, kBlue, "SHARE & EARN", "Share the game with a friend and get 100 coins.");
  auto [shareButton, close] = answers(rt, share, "ShareNowButton", "SHARE", kGreen, "BackButton", "CLOSE");
  calls(*shareButton, ref, msg::meta::share_game);
  calls(*close, ref, msg::meta::share_close_main_menu_pressed);
  // The text is found by its object name among the body's direct children. If that name changes,
  // share_message keeps its earlier value.
  for (Transform* child : share.body->transform().children())
    if (child->gameObject().name() == "Message") menu.share_message = child->gameObject().getComponent<Text>();
  menu.share_panel = share.root;
}

}  // namespace rl
