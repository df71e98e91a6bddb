// The store and the air strike in a real window, by mouse: each tab of the store, the
// not-enough-coins notice, and a strike seen from the sniper post. The frames are saved
// (to RL_EVIDENCE_DIR when it is set) and checked where the eye would look first.
#include "GameStatics.h"
#include "RgbPicture.h"
#include "WindowScreensFixture.h"

#include "common/GameManager1.h"
#include "combat/MakeCrossHairRed.h"
#include "enemies/MissileMovement.h"
#include "level/EnemyWaveSystem.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "enemies/air_strike_movement.h"
#include "hud/InGameGUI.h"
#include "level/GameManager.h"
#include "meta/store_selection.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/TapByName.h"


#include <cmath>

namespace rl::test {
namespace {

class WindowStoreTest : public WindowScreensFixture<::testing::Test> {
 protected:
  void SetUp() override {
    WindowScreensFixture::SetUp();
    resetGameStatics();
    {
      auto save = PreferenceStore::open(dir_.path() / "prefs.sqlite");
      save->setInt("CutScenePlayed", 1);
      save->setInt("language_selected", 1);
      save->setInt("total_coins", 260);
    }
    app::WindowedOptions options = windowTestOptions("main_menu", dir_.path(), 11);
    RL_OPEN_WINDOW_OR_SKIP(session_, options);
  }
  void TearDown() override {
    session_.reset();
    resetGameStatics();
    PreferenceStore::setCurrent(PreferenceStore::inMemory());
  }

  void clickObject(GameObject& o) {
    clickAt(*session_, windowPointOf(*session_, screenRectOf(o).center()));
    frames(2);
  }
  // `settle` frames first: a panel that pops in has landed after half a second.
  RgbPicture shot(const char* name, int settle = 1) {
    frames(settle);
    const auto path = out_ / (std::string("store_") + name + ".png");
    EXPECT_TRUE(session_->saveScreenshot(path));
    return loadRgbPicture(path);
  }
  store_selection& shop() { return *rt().findObjectOfType<store_selection>(); }

};

TEST_F(WindowStoreTest, EveryTabTheNoticeAndAnAirStrikeOnScreen) {
  frames(10);
  click("SuppliesButton");
  const char* tabNames[] = {"tab_med_kits", "tab_air_strikes", "tab_armour", "tab_shields"};
  for (int tab = 0; tab < 4; ++tab) {
    GameObject& button = shop().highlight_btn[static_cast<std::size_t>(tab)]->transform().parent()->gameObject();
    clickObject(button);
    ASSERT_TRUE(shop().active_panel[static_cast<std::size_t>(tab)]->activeSelf()) << tabNames[tab];
    RgbPicture img = shot(tabNames[tab], 30);
    ASSERT_EQ(img.width, 1280);
    // The gold stripe under the header, and the lit tab's gold underline.
    Vec3 stripe = img.at(640, 90);
    EXPECT_GT(stripe.x, 0.8f);
    EXPECT_LT(stripe.z, 0.35f);
    Vec3 underline = img.at(40 + 290 * tab + 138, 169);
    EXPECT_GT(underline.x, 0.8f) << tabNames[tab];
  }

  // Back on the med kits, the biggest pack is beyond the balance: the notice.
  clickObject(shop().highlight_btn[0]->transform().parent()->gameObject());
  click("Offer3");
  click("BuyButton");
  ASSERT_TRUE(showing("NotEnoughCoins"));
  RgbPicture notice = shot("not_enough_coins", 30);
  Vec3 header = notice.at(360, 210);
  EXPECT_GT(header.x, 0.6f);
  EXPECT_LT(header.y, 0.3f) << "the notice's red header";
  click("OkButton");
  EXPECT_TRUE(showing("StorePanel"));
  click("BackButton");

  // A mission, and an air strike called from the post.
  GameManager::level_no = 27;
  rt().loadScene("1");
  click("TapToStart");
  frames(150);
  ASSERT_TRUE(until([&] { return showing("AirStrikeButton"); }, 300));
  // On a soldier: the crosshair goes red.
  {
    EnemyWaveSystem& waves = *rt().findObjectOfType<EnemyWaveSystem>();
    GameObject* soldier = nullptr;
    for (const auto& e : waves.EnemySpawned)
      if (e && e->activeInHierarchy()) soldier = e.get();
    ASSERT_NE(soldier, nullptr);
    waves.StopAllEnemies();
    LookControl& look = *rt().findWithTag("Player")->getComponent<LookControl>();
    MakeCrossHairRed& aid = *rt().findWithTag("Player")->getComponent<MakeCrossHairRed>();
    for (int i = 0; i < 40; ++i) {
      Vec3 d = soldier->transform().position() + Vec3(0, 1.3f, 0) - Camera::main()->transform().position();
      look.yaw = glm::degrees(std::atan2(d.x, d.z));
      look.pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
      frames(1);
    }
    ASSERT_TRUE(aid.onTarget());
    RgbPicture red = shot("red_crosshair");
    const int cx = red.width / 2, cy = red.height / 2;
    Vec3 bar = red.at(cx, cy - 20);
    EXPECT_GT(bar.x, 0.8f);
    EXPECT_LT(bar.y, 0.25f) << "the crosshair's bar is red";
    waves.StartAllEnemies();
  }

  // A finger on the HUD button (the mouse looks around in a mission).
  ASSERT_TRUE(tapByName(rt(), "AirStrikeButton"));
  ASSERT_TRUE(until([&] { return !rt().findObjectsOfType<MissileMovement>().empty(); }, 30)) << "no missiles";
  frames(80);
  air_strike_movement* jet = rt().findObjectOfType<air_strike_movement>();
  ASSERT_NE(jet, nullptr);
  const Vec3 onScreen = Camera::main()->worldToScreenPoint(jet->transform().position());
  EXPECT_GT(onScreen.z, 0.0f) << "the aircraft is in front of the post";
  EXPECT_GT(onScreen.x, 0.0f);
  EXPECT_LT(onScreen.x, static_cast<float>(session_->window().drawableWidth()));
  EXPECT_GT(onScreen.y, 0.0f);
  EXPECT_LT(onScreen.y, static_cast<float>(session_->window().drawableHeight()));
  shot("air_strike");

  // A hit on the player: blood at the edges of the view, gone a moment later.
  auto reddish = [](const RgbPicture& img) {
    int n = 0;
    for (int y = 0; y < img.height; y += 4)
      for (int x = 0; x < img.width; x += 4) {
        const Vec3 c = img.at(x, y);
        if (c.x > 0.25f && c.x > 2.5f * c.y && c.x > 2.5f * c.z) ++n;
      }
    return n;
  };
  frames(60);
  const int before = reddish(shot("before_hit"));
  PlayerBody& body = *rt().findWithTag("Player")->getComponent<PlayerBody>();
  body.ApplyDamage(body.armour + 5.0f, Camera::main()->transform().position() + Vec3(0, 0, 20));
  const int hit = reddish(shot("blood"));
  EXPECT_GT(hit, before + 200) << "the splatter and the red edge show";
}

}  // namespace
}  // namespace rl::test
