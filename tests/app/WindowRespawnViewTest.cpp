// A death with lives left, in a real window: the replay flies, the player comes back, and
// then the mouse turns the picture again (not a still of the replay under the HUD).
#include "RgbPicture.h"
#include "WindowSessionFixture.h"

#include "hud/InGameGUI.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/prefs/PreferenceStore.h"


#include <filesystem>
#include <vector>

namespace rl::test {
namespace {

// The share of pixels that changed by more than a few levels in any channel.
double changedPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size() || a.empty()) return 0.0;
  std::size_t changed = 0;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3)
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(a[i + c]) - int(b[i + c])) > 8) {
        ++changed;
        break;
      }
  return double(changed) / double(a.size() / 3);
}

class WindowRespawnViewTest : public WindowSessionFixture<> {
 protected:

  // Mouse motion to the right, as the mouse sends it, `pixels` in all over some frames.
  void moveMouseRight(int pixels) {
    SDL_Window* window = session_->window().sdlWindow();
    Uint32 id = SDL_GetWindowID(window);
    while (pixels > 0) {
      int step = std::min(pixels, 20);
      SDL_Event e;
      SDL_zero(e);
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = id;
      e.motion.x = 900;
      e.motion.y = 360;
      e.motion.xrel = step;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      frames(1);
      pixels -= step;
    }
  }
};

TEST_F(WindowRespawnViewTest, AfterARespawnTheMouseTurnsThePicture) {
  {
    auto save = PreferenceStore::open(dir_.path() / "prefs.sqlite");
    save->setInt("CutScenePlayed", 1);
  }
  GameManager::level_no = 1;
  app::WindowedOptions options = windowTestOptions("1", dir_.path(), 4242);
  RL_OPEN_WINDOW_OR_SKIP(session_, options);
  frames(5);
  ASSERT_TRUE(clickButton(*session_, "TapToStart"));
  frames(10);

  // Somebody has the player in his sights, and shoots him dead.
  EnemyWaveSystem& waves = *rt().findObjectOfType<EnemyWaveSystem>();
  ASSERT_FALSE(waves.EnemySpawned.empty());
  GameObject& shooter = *waves.EnemySpawned.front();
  shooter.getComponent<NpcAgent>()->allowAttack = true;
  for (int i = 0; i < 300 && waves.GiveAttackingEnemies().empty(); ++i) frames(1);
  ASSERT_FALSE(waves.GiveAttackingEnemies().empty()) << "nobody engaged the player in 5 s";
  int lives = body().lives;
  body().ApplyDamage(10000.0f, shooter.transform().position());
  ASSERT_EQ(body().lives, lives - 1);
  GameManager& manager = *rt().findObjectOfType<GameManager>();
  ASSERT_TRUE(manager.AllowMoveDeathCam) << "no replay";
  const std::filesystem::path bin(RL_BINARY_DIR);
  for (int i = 0; i < 60 && manager.AllowMoveDeathCam; ++i) {
    frames(1);
    if (manager.AllowMoveDeathCam && manager.replaySteps() == 20) {
      EXPECT_TRUE(session_->saveScreenshot(bin / "respawn_replay_end.png"));
    }
  }
  ASSERT_FALSE(manager.AllowMoveDeathCam);
  frames(150);  // the respawn's 2 s and a little
  ASSERT_FALSE(body().isDead()) << "not back after the replay";
  // Hold their fire while the picture is measured: hits now flash the HUD's cues (the red
  // edges, the arcs), which would count as the picture changing by itself.
  for (const auto& e : waves.EnemySpawned)
    if (e)
      if (auto* agent = e->getComponent<NpcAgent>()) agent->allowAttack = false;
  frames(90);  // the last hit's cues fade

  const std::filesystem::path beforePng = bin / "respawn_view_before.png",
                              stillPng = bin / "respawn_view_still.png",
                              afterPng = bin / "respawn_view_turned.png";
  // What changes by itself in the time the turn takes (soldiers, smoke, tracers): the turn
  // must move the picture well beyond that.
  ASSERT_TRUE(session_->saveScreenshot(beforePng));
  frames(45);
  ASSERT_TRUE(session_->saveScreenshot(stillPng));
  float yaw = look().yaw;
  // 60° of turn at the look's own rate.
  float degreesPerPixel = 0.1f * look().degreesPerUnit * look().sensitivity;
  ASSERT_GT(degreesPerPixel, 0.0f);
  moveMouseRight(static_cast<int>(std::lround(60.0f / degreesPerPixel)));
  frames(30);  // let the view catch up
  EXPECT_NEAR(look().shownYaw() - yaw, 60.0f, 3.0f) << "the mouse did not turn the view";
  ASSERT_TRUE(session_->saveScreenshot(afterPng));

  std::vector<unsigned char> before = loadRgbPicture(beforePng).rgb, still = loadRgbPicture(stillPng).rgb,
                             after = loadRgbPicture(afterPng).rgb;
  ASSERT_EQ(before.size(), 1280u * 720u * 3u);
  double turned = changedPixels(still, after), byItself = changedPixels(before, still);
  std::printf("60 degrees of mouse turn changed %.1f %% of the picture; %.1f %% changed by itself\n",
              turned * 100.0, byItself * 100.0);
  EXPECT_GT(turned, 0.10) << "the picture hardly moved: a still covers the player's view";
  EXPECT_GT(turned, 3.0 * byItself) << "the turn moved the picture no more than waiting did";
}

}  // namespace
}  // namespace rl::test
