/*
 * Plays the launch of the game against a scripted ad network and a manual clock: the fixture
 * starts a runtime, loads the first scene, and the tests tap and wait their way to the main menu.
 * The preference store and the network outlive each runtime, so a second launch() acts as a
 * restart on the same save. The later tests build a start-up controller or a loading screen by
 * hand in the running scene and step frames to watch it.
 */
#include "RuntimeFixture.h"

#include "ads/AdManager.h"
#include "common/GameManager1.h"
#include "meta/Messages.h"
#include "meta/loading_text.h"
#include "meta/preloadingscene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"

namespace rl::test {
namespace {

// The first scene as a player meets it: the consent question once, the timed bar, then
// the main menu.
class StartupSceneTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    preloadingscene::developmentBuild = false;
    GameManager1::make_weapon_selection = false;
    auto network = std::make_unique<ScriptedAdNetwork>();
    // The raw pointer is taken before the move, because ownership then passes to setCurrent;
    // network_ only observes and must not be used after TearDown.
    network_ = network.get();
    AdNetwork::setCurrent(std::move(network));
    launch();
  }
  void TearDown() override { AdNetwork::setCurrent(nullptr); }

  // A new run of the game on the same save.
  void launch() {
    runtime_.reset();  // the old run ends before the new one starts
    runtime_ = std::make_unique<Runtime>(std::make_unique<ManualClock>());
    rt().system<UiSystem>();
    rt().system<EventSystem>();
    registerGameScenes(rt());
    rt().loadScene(kFirstScene);
    frames(2);
  }

  bool showing(const char* name) { return rt().find(name) != nullptr; }
  // Looked up afresh on each call, since launch() replaces the runtime and a kept pointer would
  // belong to the old one; null when no tagged object exists.
  AdManager* ads() {
    GameObject* o = rt().findWithTag(AdManager::kTag);
    return o ? o->getComponent<AdManager>() : nullptr;
  }

  ScriptedAdNetwork* network_ = nullptr;
};

TEST_F(StartupSceneTest, FirstLaunchAsksFirstThenShowsTheBarThenTheLanguagePanel) {
  EXPECT_TRUE(showing("ConsentDialog"));
  EXPECT_FALSE(showing("LoadingPanel"));
  // The first-run defaults are written before the player answers.
  EXPECT_EQ(store().getInt("total_coins", -1), 10);
  // has() is used because a refusal is saved as 0, which a read with a default of 0 could not tell
  // from no answer.
  EXPECT_FALSE(store().has("PlayerConsent"));
  ASSERT_NE(ads(), nullptr);
  EXPECT_FALSE(ads()->initialized());

  // An unanswered question holds the game on the first screen.
  seconds(20);
  // Twenty seconds is four times the bar's run, so a bar running behind the question would have
  // left this scene by now.
  EXPECT_EQ(rt().activeSceneName(), kFirstScene);

  ASSERT_TRUE(tapByName(rt(), "AgreeButton"));
  frames(1);
  ASSERT_EQ(network_->received.size(), 1u);
  EXPECT_EQ(network_->received[0].category, "gdpr");
  EXPECT_EQ(network_->received[0].Get("consent"), "true");
  EXPECT_EQ(store().getInt("PlayerConsent", -1), 1);
  EXPECT_FALSE(showing("ConsentDialog"));
  EXPECT_TRUE(ads()->initialized());
  EXPECT_TRUE(showing("LoadingPanel"));

  // The two waits bracket the five-second mark: still on the first scene at 4.9 s, in the menu at
  // about 5.1 s.
  seconds(4.9);
  EXPECT_EQ(rt().activeSceneName(), kFirstScene) << "the bar runs 5 s after the answer";
  seconds(0.2);
  EXPECT_EQ(rt().activeSceneName(), "main_menu");
  frames(2);

  // The very first menu opening: the language panel, with language 1 marked.
  EXPECT_TRUE(showing("LanguagePanel"));
  EXPECT_FALSE(showing("MainPanel"));
  EXPECT_EQ(store().getInt("language_selected", -1), 1);
  auto tint = [&](const char* name) { return rt().find(name)->getComponent<Image>()->color; };
  EXPECT_EQ(tint("Language1"), Vec4(0, 1, 0, 1));
  EXPECT_EQ(tint("Language2"), Vec4(1, 1, 1, 1));
  for (int weapon : {1, 4, 7})
    EXPECT_EQ(store().getInt("weapons_unlocked_" + std::to_string(weapon), 0), 1) << weapon;

  ASSERT_TRUE(tapByName(rt(), "Language3"));
  frames(1);
  EXPECT_EQ(store().getInt("LangPrefNew", -1), 3);
  EXPECT_TRUE(showing("MainPanel"));
  EXPECT_FALSE(showing("LanguagePanel"));
}

TEST_F(StartupSceneTest, ASecondLaunchAfterDecliningAsksNothing) {
  ASSERT_TRUE(tapByName(rt(), "DeclineButton"));
  frames(1);
  ASSERT_EQ(network_->received.size(), 1u);
  EXPECT_EQ(network_->received[0].Get("consent"), "false");
  EXPECT_EQ(store().getInt("PlayerConsent", -1), 0);

  launch();
  EXPECT_FALSE(showing("ConsentDialog"));
  EXPECT_TRUE(showing("LoadingPanel"));
  EXPECT_TRUE(ads()->initialized()) << "ads start at once";
  // network_ is the same object across both runs, so one entry means only the first run sent; a
  // second send would make it two.
  EXPECT_EQ(network_->received.size(), 1u) << "the consent is not sent again";
  EXPECT_EQ(store().getInt("PlayerConsent", -1), 0);
  seconds(5.2);
  EXPECT_EQ(rt().activeSceneName(), "main_menu");
}

// The start-up coins by build, on a fresh save and on one that has coins already.
TEST_F(StartupSceneTest, StartUpCoinsFollowTheBuild) {
  struct Case {
    bool development, fewCoins;
    // Empty means the key is not written at all, as on a fresh save; a saved 500 is expected to
    // stay 500 in either build.
    std::optional<int> saved;
    int expected;
  } cases[] = {
      {false, false, {}, 10}, {true, false, {}, 99999}, {true, true, {}, 20},
      {true, false, 500, 500}, {false, false, 500, 500},
  };
  for (const auto& c : cases) {
    // Each case needs an empty store, or the coins written by the case before would count as a
    // saved balance.
    PreferenceStore::setCurrent(PreferenceStore::inMemory());
    if (c.saved) store().setInt("total_coins", *c.saved);
    preloadingscene::developmentBuild = c.development;
    // Built as a scene builds it: the switches are set before the controller wakes.
    const bool few = c.fewCoins;
    GameObject& o = rt().instantiate(Prefab{"Startup", [few](GameObject& root) {
                                              root.addComponent<preloadingscene>().doNotIncreaseCoins = few;
                                            }});
    frames(1);
    EXPECT_EQ(store().getInt("total_coins", -1), c.expected)
        << "development " << c.development << ", few " << c.fewCoins;
    EXPECT_EQ(preloadingscene::ignore_country, c.development);
    rt().destroy(o);
    frames(1);
  }
  preloadingscene::developmentBuild = false;
}

// The loading screen shows 98 % for exactly 15 frames once the load is held at 0.9.
TEST_F(StartupSceneTest, LoadingScreenHoldsAtNinetyEightPercentForFifteenFrames) {
  rt().registerScene("target", [](Runtime&) {});
  GameObject& screen = rt().createObject("Loading");
  Image& bar = screen.addComponent<Image>();
  loading_text& loader = screen.addComponent<loading_text>();
  loader.loading_bar = &bar;
  frames(1);
  screen.sendMessage(msg::meta::start_loading, std::string("target"), SendOptions::RequireReceiver);
  int held = 0;
  // The limit of 60 frames makes a load that never finishes fail the checks below instead of
  // looping for ever.
  for (int frame = 0; frame < 60 && rt().activeSceneName() != "target"; ++frame) {
    frames(1);
    // The scene name is checked first so that the bar, which belongs to the scene being left, is
    // not read once the target is active.
    if (rt().activeSceneName() != "target" && bar.fillAmount() == 0.98f) ++held;
  }
  EXPECT_EQ(rt().activeSceneName(), "target");
  EXPECT_EQ(held, 15);
}

TEST_F(StartupSceneTest, LoadingAnUnknownSceneIsRefusedAndTheScreenGoesAway) {
  GameObject& screen = rt().createObject("Loading");
  screen.addComponent<loading_text>();
  frames(1);
  screen.sendMessage(msg::meta::start_loading, std::string("no such scene"), SendOptions::RequireReceiver);
  frames(30);
  EXPECT_EQ(rt().activeSceneName(), kFirstScene);
  // The screen is expected to be switched off, not destroyed, so the reference can still be asked
  // for its state.
  EXPECT_FALSE(screen.activeSelf());
}

}  // namespace
}  // namespace rl::test
