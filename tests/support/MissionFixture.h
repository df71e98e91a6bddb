#pragma once
// The mission scene "1" from the real data folder, played headless: a fresh save with
// the launch defaults, the interface up, and the first mission's cut scene already seen
// (a fixture that wants it clears `skipCutScene` before SetUp). Header-only: it is for
// the test programs that link the game.
#include "RuntimeFixture.h"
#include "GameStatics.h"

#include "combat/Bullet.h"
#include "combat/WeaponBehavior.h"
#include "common/GameManager1.h"
#include "hud/InGameGUI.h"
#include "level/EnemyWaveSystem.h"
#include "level/game_starter.h"
#include "level/GameManager.h"
#include "meta/LaunchDefaults.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MissionScene.h"

#include <cmath>
#include <filesystem>

namespace rl::test {

class MissionFixture : public RuntimeFixture {
 protected:
  void SetUp() override {
    resetGameStatics();
    rt().system<UiSystem>();
    rt().system<EventSystem>();
    // The audio clock keeps to the test's frames, as in a headless run.
    rt().system<AudioSystem>().device().paceWith([this] { return rt().time().unscaledTime(); });
    runLaunchDefaults(std::filesystem::path(RL_DATA_DIR) / "config.json");
    if (skipCutScene) store().setInt("CutScenePlayed", 1);
    rt().registerScene(kMissionScene, [](Runtime& r) { buildMissionScene(r, RL_DATA_DIR); });
  }
  void TearDown() override {
    rt().time().setTimeScale(1.0f);
    resetGameStatics();
  }

  // Opens the mission at a level and mode, up to its start panel.
  void openMission(int level, int mode = 0) {
    GameManager::level_no = level;
    GameManager::ModeNum = mode;
    rt().loadScene(kMissionScene);
    frames(2);
    ASSERT_NE(rt().findObjectOfType<game_starter>(), nullptr) << "the mission didn't build";
  }
  // A tap in the middle of the screen, through the event system, as a finger would.
  void tapToStart() {
    rt().system<EventSystem>().tap({640, 360});
    frames(1);
  }

  game_starter& starter() { return *rt().findObjectOfType<game_starter>(); }
  EnemyWaveSystem& waves() { return *rt().findObjectOfType<EnemyWaveSystem>(); }
  InGameGUI& gui() { return *rt().findObjectOfType<InGameGUI>(); }
  PlayerBody& body() { return *starter().Player->getComponent<PlayerBody>(); }
  WeaponRack& rack() { return *starter().Player->getComponent<WeaponRack>(); }
  WeaponBehavior& weapon() { return *rack().currentObject()->getComponent<WeaponBehavior>(); }
  InputSystem& input() { return rt().system<InputSystem>(); }

  // Turns the view to a point of the soldier (chest height) and lets the view settle.
  // (The angles are set directly; the autoplay pilot turns with the look inputs.)
  void aimAt(GameObject& soldier, float height = 1.3f) {
    LookControl& look = *starter().Player->getComponent<LookControl>();
    for (int i = 0; i < 30; ++i) {
      Vec3 d = soldier.transform().position() + Vec3(0, height, 0) - Camera::main()->transform().position();
      look.yaw = glm::degrees(std::atan2(d.x, d.z));
      look.pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
      frames(1);
    }
  }
  // Holds a named input (e.g. "Fire1") for some frames and lets go.
  void press(const char* button, int heldFrames = 2) {
    input().pressVirtualButton(button);
    frames(heldFrames);
    input().releaseVirtualButton(button);
    frames(1);
  }

  bool skipCutScene = true;
};

}  // namespace rl::test
