/*
 * Follows the menu's prompts for rating, sharing, privacy and quitting, and the opening of links
 * behind them. The saved answer yes_no_rate_us steers the way out: -1 is unanswered and brings the
 * like question, 1 goes straight to the rating dialog, and 0 quits at once. Tests that open a link
 * first create a StandInOpener, which records the call so that the address can be compared. The
 * last test leaves the menu out and checks directly which addresses links will load and open.
 */
#include "RuntimeFixture.h"
#include "StandInOpener.h"

#include "ads/AdManager.h"
#include "common/GameManager1.h"
#include "common/Language_Changer_Manager.h"
#include "common/links.h"
#include "level/GameManager.h"
#include "meta/main_menu_1.h"
#include "meta/rate_us_panel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MainMenuScene.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace rl::test {
namespace {

class MenuPromptsTest : public RuntimeFixture {
 protected:
  // Language, links and game state are static and outlive each test's runtime, so they are cleared
  // before the menu scene can read them.
  void SetUp() override {
    GameManager::resetStatics();
    Language_Changer_Manager::resetStatics();
    GameManager1::make_weapon_selection = false;
    links::reset();
    rt().system<UiSystem>();
    rt().system<EventSystem>();
    registerMainMenuScene(rt());
    rt().registerScene("1", [](Runtime&) {});
    store().setInt("language_selected", 1);
    store().setFloat("sound_value", 0.5f);  // the menu takes the saved volume
  }
  void TearDown() override {
    Language_Changer_Manager::resetStatics();
    links::reset();
  }
  // Overwrites the saved answer on every call, so a test that wants to keep the answer given in
  // the menu has to load the scene itself.
  void openMenu(int rateState) {
    store().setInt("yes_no_rate_us", rateState);
    rt().loadScene(kMainMenuScene);
    frames(2);
  }
  bool showing(const std::string& name) { return rt().find(name) != nullptr; }
  void tap(const std::string& name) {
    ASSERT_TRUE(tapByName(rt(), name)) << name;
    frames(1);
  }
  void back() {
    rt().findObjectOfType<main_menu_1>()->exit();
    frames(1);
  }
  // Takes the first direct child that carries a Text. A missing button and one without a caption
  // both give an empty string.
  std::string caption(const std::string& button) {
    GameObject* b = rt().find(button);
    if (!b) return {};
    for (Transform* child : b->transform().children())
      if (auto* t = child->gameObject().getComponent<Text>()) return t->text;
    return {};
  }
};

TEST_F(MenuPromptsTest, AFreshInstallAsksTheLikeQuestionOnceAndASecondBackQuits) {
  openMenu(-1);
  // Quit requests are compared as a difference, so that earlier ones don't matter.
  const int quitsBefore = quitRequests();
  tap("QuitButton");
  EXPECT_TRUE(showing("WantToRate"));
  EXPECT_FALSE(showing("MainPanel"));
  EXPECT_EQ(quitRequests(), quitsBefore);
  auto& requests = rt().findObjectOfType<AdManager>()->interstitialRequests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().type, INTERSTITIALTYPE::ExitInterstitial);
  EXPECT_TRUE(requests.back().withDateChecker);
  // Stepping back out of the question leaves it unanswered; the next back quits.
  rt().findObjectOfType<main_menu_1>()->want_to_rate->setActive(false);
  // Panels are switched through the menu's own references, because a lookup by name doesn't find a
  // hidden one.
  rt().findObjectOfType<main_menu_1>()->main_menu_panel->setActive(true);
  back();
  EXPECT_FALSE(showing("WantToRate")) << "asked once in this menu";
  EXPECT_EQ(quitRequests(), quitsBefore + 1);
  // The default of 5 is none of the real answers, so a key that was never written would fail the
  // check instead of passing as unanswered.
  EXPECT_EQ(store().getInt("yes_no_rate_us", 5), -1);
}

TEST_F(MenuPromptsTest, YesLeadsToTheRatingDialogWhichOpensTheStorePageAndGoesBackToTheMenu) {
  StandInOpener opener;
  openMenu(-1);
  tap("QuitButton");
  tap("YesButton");
  EXPECT_EQ(store().getInt("yes_no_rate_us", 5), 1);
  EXPECT_TRUE(showing("RateUsPanel"));
  EXPECT_TRUE(rate_us_panel::is_rate_us);
  tap("RateNowButton");
  EXPECT_EQ(store().getInt("rate_us_pressed", 0), 1);
  EXPECT_FALSE(showing("RateUsPanel"));
  EXPECT_TRUE(showing("MainPanel"));
  // Each start of the opener leaves two entries, the number of arguments and then the address, so
  // one opened link is read with calls(2) and two with calls(4).
  EXPECT_EQ(opener.calls(2), (std::vector<std::string>{"1", links::rate_us_link}));
  // With prompts on, leaving shows the rating dialog straight away; later closes the game.
  const int quitsBefore = quitRequests();
  tap("QuitButton");
  EXPECT_TRUE(showing("RateUsPanel"));
  EXPECT_FALSE(showing("WantToRate"));
  tap("LaterButton");
  EXPECT_EQ(quitRequests(), quitsBefore + 1);
}

TEST_F(MenuPromptsTest, AfterANoTheRateButtonReadsMoreGamesAndOpensTheMoreGamesLink) {
  StandInOpener opener;
  // Replaces the language set in SetUp and has to come before the menu opens, as the captions are
  // expected in German from the start.
  store().setInt("language_selected", 4);
  openMenu(-1);
  EXPECT_EQ(caption("RateButton"), "BEWERTE UNS");
  const int quitsBefore = quitRequests();
  tap("QuitButton");
  tap("NotReallyButton");
  EXPECT_EQ(store().getInt("yes_no_rate_us", 5), 0);
  EXPECT_EQ(quitRequests(), quitsBefore + 1);
  // The menu as it opens next time.
  rt().loadScene(kMainMenuScene);
  frames(2);
  EXPECT_EQ(caption("RateButton"), "MEHR SPIELE");
  // Shown three times, it still opens its link once a click.
  for (int i = 0; i < 3; ++i) {
    // Showing the panel again must not add another click handler to the button. If it did, the two
    // taps below would open the link more than twice.
    rt().find("MainPanel")->setActive(false);
    rt().findObjectOfType<main_menu_1>()->main_menu_panel->setActive(true);
    frames(1);
  }
  tap("RateButton");
  tap("RateButton");
  EXPECT_EQ(opener.calls(4), (std::vector<std::string>{"1", links::more_games_link, "1", links::more_games_link}));
  // And leaving quits at once.
  tap("QuitButton");
  EXPECT_FALSE(showing("WantToRate"));
  EXPECT_FALSE(showing("RateUsPanel"));
  EXPECT_EQ(quitRequests(), quitsBefore + 2);
}

TEST_F(MenuPromptsTest, SharingPaysAndSaysWhereTheLinkIs) {
  openMenu(1);
  store().setInt("total_coins", 40);
  tap("ShareButton");
  ASSERT_TRUE(showing("SharePanel"));
  tap("ShareNowButton");
  // The 40 coins saved above plus the reward of 100.
  EXPECT_EQ(store().getInt("total_coins", 0), 140);
  Text* message = rt().findObjectOfType<main_menu_1>()->share_message.get();
  ASSERT_NE(message, nullptr);
  // A run without a window has no clipboard: the link is shown to copy by hand.
  EXPECT_EQ(message->text, "Send this link to a friend: " + links::rate_us_link);
  tap("BackButton");
  EXPECT_TRUE(showing("MainPanel"));
  // Going back restores the offer, so the next visit doesn't open on the old link message. The
  // text object is the same one read before.
  EXPECT_EQ(message->text, "Share the game with a friend and get 100 coins.");
}

TEST_F(MenuPromptsTest, PrivacyOpensThePrivacyPage) {
  StandInOpener opener;
  openMenu(1);
  AudioSource& sounds = *rt().findWithTag("MainCamera")->getComponent<AudioSource>();
  const int before = sounds.oneShotsStarted();
  tap("PrivacyButton");
  EXPECT_EQ(sounds.oneShotsStarted(), before + 1);
  EXPECT_EQ(opener.calls(2), (std::vector<std::string>{"1", links::privacy_link}));
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(links::privacy_link.rfind("https://", 0), 0u);
}

// --- opening addresses ---

TEST(AddressOpeningTest, OnlyTheGamesOwnHttpsLinksStartTheOpenerWithTheAddressAsOneArgument) {
  StandInOpener opener;
  TempDir dir;
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is loaded. The entries mix two usable https addresses with a plain http one, one containing
  // a space and a number in place of a string.
  std::ofstream(dir.path() / "config.json") << R"({"links": {"rate_us_link": "https://store.example.org/app?id=1&x=2",
    "more_games_link": "http://plain.example.org/", "privacy_link": "https://p.example.org/a b",
    "more_games_link1": "https://more.example.org/$(id)`id`;x", "fb_link": 7}})";
  links::load(dir.path() / "config.json");
  EXPECT_EQ(links::more_games_link, "") << "not https: left out";
  EXPECT_EQ(links::privacy_link, "") << "a space: left out";
  EXPECT_EQ(links::fb_link, "");
  // Each is refused for its own reason: no https, a host that isn't configured, a file address,
  // nothing at all, and a configured address with extra text after it. The last shows that
  // matching only the beginning isn't enough.
  for (const std::string& address : {std::string("http://plain.example.org/"), std::string("https://evil.example.org/"),
                                     std::string("file:///etc/passwd"), std::string(""),
                                     std::string("https://store.example.org/app?id=1&x=2 --version")})
    EXPECT_FALSE(links::open(address, "test")) << address;
  EXPECT_EQ(opener.calls(0), std::vector<std::string>{}) << "nothing refused started a process";
  // A configured https address goes through as one argument, shell characters and all.
  ASSERT_TRUE(links::open(links::more_games_link1, "test"));
  EXPECT_EQ(opener.calls(2), (std::vector<std::string>{"1", "https://more.example.org/$(id)`id`;x"}));
  ASSERT_TRUE(links::open(links::rate_us_link, "test"));
  // The record keeps growing, so the first link's pair still stands before the second's.
  EXPECT_EQ(opener.calls(4), (std::vector<std::string>{"1", "https://more.example.org/$(id)`id`;x", "1",
                                                       "https://store.example.org/app?id=1&x=2"}));
  // This test has no fixture to clean up after it, so it clears the loaded links itself.
  links::reset();
}

}  // namespace
}  // namespace rl::test
