// The flame thrower in a mission window: picked up, held on the trigger, its jet burns on
// the screen in front of the post. The frames are saved (to RL_EVIDENCE_DIR when set).
#include "GameStatics.h"
#include "RgbPicture.h"
#include "WindowScreensFixture.h"
#include "hud/FlameThrougher.h"
#include "hud/InGameGUI.h"
#include "level/GameManager.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"


#include <filesystem>
#include <string>

namespace rl::test {
namespace {

class WindowFlameThrowerTest : public WindowScreensFixture<::testing::Test> {
 protected:
  void SetUp() override {
    WindowScreensFixture::SetUp();
    resetGameStatics();
    {
      auto save = PreferenceStore::open(dir_.path() / "prefs.sqlite");
      save->setInt("CutScenePlayed", 1);
    }
    GameManager::level_no = 3;
    GameManager::ModeNum = 0;
    RL_OPEN_WINDOW_OR_SKIP(session_, windowTestOptions("1", dir_.path(), 4242));
  }
  void TearDown() override {
    session_.reset();
    resetGameStatics();
    PreferenceStore::setCurrent(PreferenceStore::inMemory());
  }
  // Pixels of flame in the frame saved as `name`: bright, red-to-yellow, little blue.
  int flamePixels(const std::string& name) {
    const std::filesystem::path png = out_ / name;
    EXPECT_TRUE(session_->saveScreenshot(png));
    const RgbPicture picture = loadRgbPicture(png);
    EXPECT_FALSE(picture.empty()) << png;
    if (picture.empty()) return -1;
    int n = 0;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
      const int r = picture.rgb[i], g = picture.rgb[i + 1], b = picture.rgb[i + 2];
      if (r > 200 && g > 60 && g < r && b < g * 0.7) ++n;
    }
    return n;
  }
};

TEST_F(WindowFlameThrowerTest, HeldOnTheTriggerItsJetBurnsOnTheScreen) {
  frames(5);
  ASSERT_TRUE(clickButton(*session_, "TapToStart"));
  frames(10);
  FlameThrougher* flame = FlameThrougher::instance.get();
  ASSERT_NE(flame, nullptr);
  flame->takeFlameThrower();  // what a flame-thrower crate does
  frames(60);                 // raised
  WeaponRack* rack = rt().findObjectOfType<WeaponRack>();
  ASSERT_NE(rack, nullptr);
  ASSERT_EQ(rack->currentWeapon, FlameThrougher::kFlameThrowerWeapon);
  // Its switch button shows, clear of the key hints and the buttons up the right edge.
  GameObject* button = rt().find("FlameSwitchButton");
  ASSERT_NE(button, nullptr);
  const ScreenRect sw = screenRectOf(*button);
  for (const char* other : {"ControlHints", "AutoShootButton", "PauseButton", "KeyHint"}) {
    for (GameObject* o : rt().allObjects()) {
      if (o->name() != other || !o->activeInHierarchy()) continue;
      const ScreenRect r = screenRectOf(*o);
      EXPECT_FALSE(sw.min.x < r.max.x && r.min.x < sw.max.x && sw.min.y < r.max.y && r.min.y < sw.max.y)
          << "the switch sits on " << other;
    }
  }
  const int before = flamePixels("window_flame_thrower_idle.png");

  InputSystem& input = rt().system<InputSystem>();
  input.pressVirtualButton("Fire1");
  frames(45);
  const int during = flamePixels("window_flame_thrower_firing.png");
  input.releaseVirtualButton("Fire1");
  frames(60);
  const int after = flamePixels("window_flame_thrower_after.png");

  EXPECT_GT(during, 20000) << "the jet covers too little of the screen (idle " << before << ")";
  EXPECT_GT(during, 4 * before + 1000);
  EXPECT_LT(after, during / 4) << "the flames outlive the trigger";
}

}  // namespace
}  // namespace rl::test
