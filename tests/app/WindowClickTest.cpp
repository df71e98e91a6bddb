// The game in a real window, played with mouse clicks that go through SDL's event queue:
// the first mission starts at a click on its start panel, and the pause and resume
// buttons answer clicks where they are drawn. With a fixed step a frame is the same
// picture however fast the machine draws.
#include "RgbPicture.h"
#include "WindowSessionFixture.h"

#include "hud/InGameGUI.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"


#include <filesystem>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace rl::test {
namespace {

class WindowClickTest : public WindowSessionFixture<> {
 protected:

  // A session with these options, or a skip when there is no display.
  void open(app::WindowedOptions options) {
    RL_OPEN_WINDOW_OR_SKIP(session_, options);
  }

  // The first mission from a save that has seen its cut scene, one frame at 1/60 s.
  void openMission() {
    {
      auto save = PreferenceStore::open(dir_.path() / "prefs.sqlite");
      save->setInt("CutScenePlayed", 1);
    }
    GameManager::level_no = 1;
    GameManager::ModeNum = 0;
    app::WindowedOptions options = windowTestOptions("1", dir_.path(), 12345);
    open(options);
  }

  EnemyWaveSystem& waves() { return *rt().findObjectOfType<EnemyWaveSystem>(); }
  InGameGUI& gui() { return *rt().findObjectOfType<InGameGUI>(); }
};

TEST_F(WindowClickTest, AClickOnTheStartPanelStartsTheMission) {
  openMission();
  if (IsSkipped() || HasFatalFailure()) return;
  frames(30);
  ASSERT_NE(rt().findObjectOfType<game_starter>(), nullptr);
  ASSERT_TRUE(starter().start_panel);
  // Waiting alone starts nothing: the mission needs the tap.
  EXPECT_TRUE(starter().start_panel->activeInHierarchy());
  EXPECT_FALSE(starter().once_called);
  EXPECT_TRUE(waves().EnemySpawned.empty());

  ASSERT_TRUE(clickButton(*session_, "TapToStart"));
  frames(1);
  const InputSystem& input = rt().system<InputSystem>();
  EXPECT_EQ(input.mousePosition(), Vec2(640.0f, 360.0f)) << "the click reached the input system";
  frames(9);

  EXPECT_TRUE(starter().once_called);
  EXPECT_FALSE(starter().start_panel->activeInHierarchy()) << "the start panel stayed up";
  EXPECT_TRUE(game_starter::heli_work_started);
  EXPECT_TRUE(waves().InSniperModule);
  EXPECT_EQ(static_cast<int>(waves().EnemySpawned.size()),
            waves().currentLevel().Snipers.front().NumOfEnemies)
      << "the first wave was not placed";
  EXPECT_TRUE(gui().GamePlayCanvas->activeInHierarchy());

  std::filesystem::path png = std::filesystem::path(RL_BINARY_DIR) / "window_click_mission.png";
  ASSERT_TRUE(session_->saveScreenshot(png));
  const RgbPicture shot = loadRgbPicture(png);
  ASSERT_FALSE(shot.empty());
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);
}

TEST_F(WindowClickTest, PauseAndResumeAnswerClicksWhereTheyAreDrawn) {
  openMission();
  if (IsSkipped() || HasFatalFailure()) return;
  frames(5);
  ASSERT_TRUE(clickButton(*session_, "TapToStart"));
  frames(10);
  ASSERT_FALSE(starter().start_panel->activeInHierarchy());
  ASSERT_EQ(gui().Mode, InGameGUI::kPlaying);

  // The pointer is captured while playing; the free-pointer key gives it back for the HUD.
  pressKey(*session_, SDL_SCANCODE_TAB);
  frames(1);
  // In the top-right corner: a click mirrored in either axis lands elsewhere.
  ASSERT_TRUE(clickButton(*session_, "PauseButton", 2));
  frames(3);
  EXPECT_EQ(gui().Mode, InGameGUI::kPaused);
  EXPECT_TRUE(gui().pause_panel->activeInHierarchy());
  EXPECT_EQ(rt().time().timeScale(), 0.0f);
  std::filesystem::path png = std::filesystem::path(RL_BINARY_DIR) / "window_click_paused.png";
  EXPECT_TRUE(session_->saveScreenshot(png));

  ASSERT_TRUE(clickButton(*session_, "ResumeButton", 2));
  frames(3);
  EXPECT_EQ(gui().Mode, InGameGUI::kPlaying);
  EXPECT_FALSE(gui().pause_panel->activeInHierarchy());
  EXPECT_EQ(rt().time().timeScale(), 1.0f);
}

TEST_F(WindowClickTest, AFixedStepFrameIsOneSixtiethAndTheHookRunsBeforeEachStep) {
  std::vector<long long> seenAt;
  app::WindowedOptions options;
  options.scene = "empty";
  options.saveDir = dir_.path();
  options.fixedStep = true;
  options.vsync = false;
  options.onFrame = [&seenAt](app::WindowedSession& s) {
    seenAt.push_back(s.runtime().time().frameCount());
  };
  open(options);
  if (IsSkipped() || HasFatalFailure()) return;
  // However slow the frames are drawn, game time moves by 1/60 s each.
  frames(30);
  EXPECT_EQ(rt().time().frameCount(), 30);
  EXPECT_NEAR(rt().time().time(), 30.0 / 60.0, 1e-6);  // frame lengths are floats
  ASSERT_EQ(seenAt.size(), 30u);
  for (long long i = 0; i < 30; ++i) EXPECT_EQ(seenAt[i], i) << "the hook ran after the step";

  // A closed window ends the session without another step.
  session_->window().requestQuit();
  EXPECT_FALSE(session_->stepFrame());
  EXPECT_EQ(rt().time().frameCount(), 30);
  EXPECT_EQ(seenAt.size(), 30u);
}

// Frame 20 of the showcase (camp-fire particles in view) saved to `png`, drawn in a child
// process so that each run starts from this process's state exactly as it is now (the
// object slots the particle seeds come from included). True when the child saved it.
bool showcaseFrameInChild(const std::filesystem::path& png, bool fixedStep, bool unevenFrames) {
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    app::WindowedOptions options;
    options.scene = "showcase";
    options.seed = 7;
    options.fixedStep = fixedStep;
    options.vsync = false;
    long long calls = 0;
    // A slow, uneven machine: some frames take much longer to come round than others.
    if (unevenFrames)
      options.onFrame = [&calls](app::WindowedSession&) {
        if (++calls % 3 == 0) SDL_Delay(25);
      };
    std::string error;
    bool saved = false;
    if (auto session = app::WindowedSession::open(options, error)) {
      while (session->runtime().time().frameCount() < 20 && session->stepFrame()) {
      }
      saved = session->saveScreenshot(png);
    }
    _exit(saved ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Bytes that differ between two images of the same size.
std::size_t differingBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) ++n;
  return n;
}

TEST_F(WindowClickTest, AFixedStepFrameLooksTheSameHoweverTheFramesAreSpaced) {
  // Skips when there is no display.
  app::WindowedOptions probe;
  probe.scene = "empty";
  open(probe);
  if (IsSkipped() || HasFatalFailure()) return;
  session_.reset();

  const std::filesystem::path bin(RL_BINARY_DIR);
  const std::filesystem::path steadyPng = bin / "window_fixed_steady.png",
                              unevenPng = bin / "window_fixed_uneven.png",
                              clockPng = bin / "window_clock_uneven.png";
  ASSERT_TRUE(showcaseFrameInChild(steadyPng, true, false));
  ASSERT_TRUE(showcaseFrameInChild(unevenPng, true, true));
  std::vector<unsigned char> steady = loadRgbPicture(steadyPng).rgb, uneven = loadRgbPicture(unevenPng).rgb;
  ASSERT_EQ(steady.size(), 1280u * 720u * 3u);
  ASSERT_EQ(uneven.size(), steady.size());
  EXPECT_EQ(differingBytes(steady, uneven), 0u) << "frame 20 depends on how fast frames came";

  // Following the real clock instead, the same slow frames show a later fire.
  ASSERT_TRUE(showcaseFrameInChild(clockPng, false, true));
  std::vector<unsigned char> clocked = loadRgbPicture(clockPng).rgb;
  ASSERT_EQ(clocked.size(), steady.size());
  EXPECT_GT(differingBytes(steady, clocked), 0u) << "the comparison can't tell frames apart";
}

}  // namespace
}  // namespace rl::test
