// The sound in a real window, by mouse: after the tap to start the commander's first call
// is on screen as a subtitle at the bottom of the view, light text on the dark plate, and
// gone once he has said it; on the settings screen a click on the sound switch turns it
// off, the switch shows it, the clicks of the menu are silent, and the save keeps it. The
// frames are saved (to RL_EVIDENCE_DIR when it is set).
#include "RgbPicture.h"
#include "RuntimeFixture.h"
#include "WindowTestSupport.h"

#include "SoundCheck.h"
#include "common/GameManager1.h"
#include "hud/InGameGUI.h"
#include "hud/SubtitleBar.h"
#include "level/GameManager.h"
#include "platform/prefs/PreferenceStore.h"


#include <cstdlib>
#include <functional>

namespace rl::test {
namespace {

class WindowVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::resetStatics();
    GameManager1::make_weapon_selection = false;
    InGameGUI::agent_arrive_or_not = false;
    {
      auto save = PreferenceStore::open(dir_.path() / "prefs.sqlite");
      save->setInt("CutScenePlayed", 1);
      save->setInt("language_selected", 1);
    }
  }
  void open(const char* scene) {
    GameManager::level_no = 1;
    RL_OPEN_WINDOW_OR_SKIP(session_, windowTestOptions(scene, dir_.path(), 5));
    const char* evidence = std::getenv("RL_EVIDENCE_DIR");
    out_ = evidence ? std::filesystem::path(evidence) : std::filesystem::path(RL_BINARY_DIR);
    std::filesystem::create_directories(out_);
  }
  void TearDown() override {
    session_.reset();
    GameManager::resetStatics();
    PreferenceStore::setCurrent(PreferenceStore::inMemory());
  }
  bool until(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      if (!session_->stepFrame()) return false;
    }
    return condition();
  }
  // Pixels of the saved frame inside a rectangle that pass a test of their colour (0..1).
  static int countPixels(const std::filesystem::path& png, ScreenRect r,
                         const std::function<bool(float, float, float)>& test) {
    const RgbPicture picture = loadRgbPicture(png);
    if (picture.empty()) return -1;
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.min.y)); y < std::min(picture.height, static_cast<int>(r.max.y)); ++y)
      for (int x = std::max(0, static_cast<int>(r.min.x)); x < std::min(picture.width, static_cast<int>(r.max.x));
           ++x) {
        const Vec3 c = picture.at(x, y);
        if (test(c.x, c.y, c.z)) ++n;
      }
    return n;
  }
  static int brightPixels(const std::filesystem::path& png, ScreenRect r, float level) {
    return countPixels(png, r, [level](float red, float g, float b) { return red > level && g > level && b > level; });
  }
  static int greenPixels(const std::filesystem::path& png, ScreenRect r) {
    return countPixels(png, r, [](float red, float g, float b) { return g > 0.5f && red < 0.4f && b < 0.5f; });
  }

  TempDir dir_;
  std::filesystem::path out_;
  std::unique_ptr<app::WindowedSession> session_;
};

TEST_F(WindowVoiceTest, TheFirstCallIsSubtitledAtTheBottomOfTheView) {
  open("1");
  if (!session_) return;
  Runtime& rt = session_->runtime();
  ASSERT_TRUE(until([&] { return rt.find("TapToStart") != nullptr; }, 300));
  for (int i = 0; i < 10; ++i) session_->stepFrame();
  SubtitleBar* bar = rt.findObjectOfType<SubtitleBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->showing());
  ASSERT_TRUE(clickButton(*session_, "TapToStart"));
  ASSERT_TRUE(until([&] { return bar->showing(); }, 180)) << "no call after the tap";
  EXPECT_FALSE(bar->line().empty());
  for (int i = 0; i < 3; ++i) session_->stepFrame();

  const auto path = out_ / "subtitle_first_call.png";
  ASSERT_TRUE(session_->saveScreenshot(path));
  GameObject* line = rt.find("Subtitle");
  ASSERT_NE(line, nullptr);
  const ScreenRect r = screenRectOf(*line);
  EXPECT_GT(r.min.y, 720 * 0.7f) << "at the bottom of the view";
  EXPECT_GT(brightPixels(path, r, 0.85f), 40) << "the words are drawn";

  // Said and gone: the line and its plate leave the screen.
  ASSERT_TRUE(until([&] { return !bar->showing(); }, 600));
  EXPECT_FALSE(line->activeSelf());
  ASSERT_TRUE(bar->plate);
  EXPECT_FALSE(bar->plate->activeSelf());
}

TEST_F(WindowVoiceTest, TheSoundSwitchIsClickedOffAndTheMenuFallsSilent) {
  open("main_menu");
  if (!session_) return;
  Runtime& rt = session_->runtime();
  ASSERT_TRUE(until([&] { return rt.find("SettingsButton") != nullptr; }, 300));
  for (int i = 0; i < 10; ++i) session_->stepFrame();
  ASSERT_TRUE(clickButton(*session_, "SettingsButton"));
  ASSERT_TRUE(until([&] { return rt.find("SoundSwitch") != nullptr; }, 60));
  for (int i = 0; i < 5; ++i) session_->stepFrame();
  ASSERT_TRUE(session_->saveScreenshot(out_ / "settings_sound.png"));
  GameObject* sw = rt.find("SoundSwitch");
  ASSERT_NE(sw, nullptr);
  const ScreenRect r = screenRectOf(*sw);

  ASSERT_TRUE(clickButton(*session_, "SoundSwitch"));
  for (int i = 0; i < 3; ++i) session_->stepFrame();
  EXPECT_EQ(PreferenceStore::current().getString("Sound"), "yes");
  EXPECT_TRUE(GameManager1::isSoundMute);
  ASSERT_TRUE(session_->saveScreenshot(out_ / "settings_sound_off.png"));
  // The switch's green face gives way to the dark "off" one.
  const int greenOn = greenPixels(out_ / "settings_sound.png", r);
  EXPECT_GT(greenOn, static_cast<int>(r.width() * r.height() / 3)) << "on: green";
  EXPECT_LT(greenPixels(out_ / "settings_sound_off.png", r), greenOn / 10) << "off: not green";

  // A press on the screen, with its click, is silent now (the music has its own switch).
  EffectsEar ear(rt);
  ASSERT_TRUE(clickButton(*session_, "MusicSwitch"));
  for (int i = 0; i < 3; ++i) session_->stepFrame();
  EXPECT_EQ(PreferenceStore::current().getString("Music"), "yes") << "the press landed";
  const auto heard = ear.heard();
  EXPECT_TRUE(heard.empty()) << joined(heard);
}

}  // namespace
}  // namespace rl::test
