// The main menu's way out (the like-question, the rating dialog, quitting), its links and
// its share panel.
#include "audio/Messages.h"
#include "meta/main_menu_1.h"

#include "common/GameShare.h"
#include "common/Langauge_Changer_UI_Text.h"
#include "common/PrefKeys.h"
#include "common/links.h"
#include "meta/rate_us_panel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

#include <climits>

namespace rl {

namespace {
constexpr int kShareCoins = 100;
// The text spells out the amount of kShareCoins, so the two have to change together.
constexpr const char* kShareOffer = "Share the game with a friend and get 100 coins.";

// Read afresh at each call, since yes_or_no changes it while the menu is up; no saved answer
// counts as "ask first".
int rateState() { return prefs().getInt(PrefKeys::yes_no_rate_us, PrefKeys::kRateUsAskFirst); }
}  // namespace

void main_menu_1::exit() {
  show(main_menu_panel, false);
  sound(msg::audio::Click);
  show_ad_with_date_checker(INTERSTITIALTYPE::ExitInterstitial);
  // The first exit of an undecided player asks the question. If it goes unanswered, a second exit
  // finds `once` set and the state unchanged, so it quits. A saved yes leads to the rating panel,
  // a saved no straight out.
  if (!once && rateState() == PrefKeys::kRateUsAskFirst) {
    show(want_to_rate, true);
    once = true;
  } else if (rateState() == PrefKeys::kRateUsDirect) {
    show(rate_us_panel, true);
  } else {
    quitApplication();
  }
}

void main_menu_1::yes_or_no(int answer) {
  sound(msg::audio::Click);
  show(want_to_rate, false);
  // Any answer but 1 counts as no. Both answers are saved before the next step, so the question
  // doesn't return at a later start.
  if (answer == 1) {
    prefs().setInt(PrefKeys::yes_no_rate_us, PrefKeys::kRateUsDirect);
    show(rate_us_panel, true);
  } else {
    prefs().setInt(PrefKeys::yes_no_rate_us, PrefKeys::kRateUsDeclined);
    quitApplication();
  }
}

void main_menu_1::show_pop_up() { show(rate_us_panel, true); }

void main_menu_1::rate_us_btn_pressed() {
  // The links have to be loaded before this one is read as an argument below.
  links::ensureLoaded();
  links::open(links::rate_us_link, "rate-us");
  prefs().setInt(PrefKeys::rate_us_pressed.name, 1);
  sound(msg::audio::Click);
}

void main_menu_1::more_game_pressed() {
  links::ensureLoaded();
  links::open(links::more_games_link, "more-games");
  sound(msg::audio::Click);
}

void main_menu_1::open_more_games1() {
  links::ensureLoaded();
  links::open(links::more_games_link1, "second more-games");
  sound(msg::audio::Click);
}

void main_menu_1::privacy_btn() {
  sound(msg::audio::Click);
  links::ensureLoaded();
  links::open(links::privacy_link, "privacy");
}

void main_menu_1::fb_btn() {}

void main_menu_1::share_game() {
  sound(msg::audio::Click);
  const bool copied = shareTheGame();
  if (share_message) {
    // If copying failed, the message carries the link itself so the player can still pass it on.
    if (copied) {
      Langauge_Changer_UI_Text::on(*share_message).show("The game's link is on your clipboard. Paste it to a friend.");
    } else {
      links::ensureLoaded();
      Langauge_Changer_UI_Text::on(*share_message).show("Send this link to a friend: {}", links::rate_us_link);
    }
  }
  // Sharing pays as it does after a mission.
  prefs().setInt(PrefKeys::share_us_propmt.name, PrefKeys::share_us_propmt.first);
  // Added in 64 bits and capped, because an int near its limit would overflow: 2147483600 + 100 is
  // saved as 2147483647.
  const long long coins = static_cast<long long>(prefs().getInt(PrefKeys::total_coins.name, 0)) + kShareCoins;
  prefs().setInt(PrefKeys::total_coins.name, static_cast<int>(coins > INT_MAX ? INT_MAX : coins));
  refreshCoins();
}

void main_menu_1::share_close_main_menu_pressed() {
  // The share panel is opened from the main panel here, so closing it goes back there.
  show(share_panel, false);
  show(main_menu_panel, true);
  // Puts the offer back, so the panel doesn't open next time with the last result.
  if (share_message) Langauge_Changer_UI_Text::on(*share_message).show(kShareOffer);
  sound(msg::audio::Click);
}

}  // namespace rl
