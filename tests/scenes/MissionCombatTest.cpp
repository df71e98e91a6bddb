#include "MissionFixture.h"

#include "combat/Bullet.h"
#include "combat/CharacterDamage.h"
#include "combat/WeaponBehavior.h"
#include "hud/InGameGUI.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "meta/LaunchDefaults.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/AimControl.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputBridge.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MissionScene.h"

#include <cmath>

namespace rl::test {
namespace {

// The mission played with the player's own inputs: turn to a soldier, open the scope,
// press fire, and see him fall.
class MissionCombatTest : public MissionFixture {
 protected:
  void open(int level) {
    openMission(level);
    tapToStart();
  }

  GameObject* firstStanding() {
    for (const auto& e : waves().EnemySpawned)
      if (e && e->activeInHierarchy())
        if (auto* a = e->getComponent<NpcAgent>(); a && a->enabled()) return e.get();
    return nullptr;
  }

  void pressFire(int heldFrames = 2) { press("Fire1", heldFrames); }
};

TEST_F(MissionCombatTest, ThePlayerZoomsAimsFiresAndKillsTheWave) {
  open(12);
  ASSERT_EQ(rack().currentWeapon, 4) << "the sniper post hands out weapon 4 on a fresh save";
  seconds(2.5);  // past the level-start grace
  int wave = waves().WaveSpawned;
  int killed = 0;
  int shots = 0;
  while (GameObject* soldier = firstStanding()) {
    // Like a player: scope up, on to him, fire; again if an arm took the round.
    for (int attempt = 0; attempt < 4 && soldier->getComponent<NpcAgent>()->enabled(); ++attempt) {
      aimAt(*soldier);
      body().setZoomed(true);
      seconds(0.6);
      aimAt(*soldier);
      int before = weapon().bulletsLeft;
      pressFire();
      ++shots;
      EXPECT_EQ(weapon().bulletsLeft, before - 1) << "one round per press";
      seconds(weapon().fireRate + 0.1);
      // The last one goes down through the bullet camera: wait for the round to land.
      for (int i = 0; i < 60 * 30 && Bullet::is_golden_bullet; ++i) frames(1);
      // (Unless that round took the last soldier: the win puts the rifle away.)
      if (weapon().bulletsLeft == 0 && firstStanding()) {
        EXPECT_TRUE(weapon().reloading()) << "an empty magazine reloads by itself";
        EXPECT_FALSE(body().zoomed) << "the reload closes the scope";
        seconds(weapon().reloadTime + 0.2);
        // The win puts the weapons away: the last reload need not finish.
        if (!rt().findObjectOfType<InGameGUI>()->ended())
          EXPECT_EQ(weapon().bulletsLeft, weapon().bulletsPerClip);
      }
    }
    ASSERT_FALSE(soldier->getComponent<NpcAgent>()->enabled()) << "four aimed shots did not kill";
    EXPECT_TRUE(soldier->getComponent<CharacterDamage>()->ragdollActive) << "he falls as a ragdoll";
    ++killed;
    ASSERT_LT(killed, 40);
  }
  EXPECT_LE(shots, killed * 2) << "most aimed shots should kill";
  EXPECT_EQ(GameManager::soldier_killed, killed);
  EXPECT_EQ(
      killed, static_cast<int>(0) +
                  [&] {
                    int total = 0;
                    for (const auto& w : waves().currentLevel().Snipers) total += w.NumOfEnemies;
                    return total;
                  }())
      << "every wave came and went";
  (void)wave;
  seconds(3.0);
  InGameGUI& gui = *rt().findObjectOfType<InGameGUI>();
  EXPECT_TRUE(gui.ended());
  EXPECT_TRUE(gui.won());
}

// On a touch screen a finger dragged over the view turns it, and a finger on a button
// stays the button's.
TEST_F(MissionCombatTest, AFingerDraggedOverTheViewTurnsItAndButtonsKeepTheirOwn) {
  rt().system<InputBridge>();  // touches reach the interface, as in the game
  open(3);
  LookControl& look = *starter().Player->getComponent<LookControl>();
  const float yaw = look.yaw;
  input().injectTouch(7, {500, 300}, TouchPhase::Began);
  frames(1);
  for (int x = 520; x <= 600; x += 20) {
    input().injectTouch(7, {static_cast<float>(x), 300}, TouchPhase::Moved);
    frames(1);
  }
  input().injectTouch(7, {600, 300}, TouchPhase::Ended);
  frames(2);
  EXPECT_GT(look.yaw, yaw + 1.0f) << "dragging right turns right";

  const float turned = look.yaw;
  const Vec2 fire = screenRectOf(*rt().find("FireButton")).center();
  input().injectTouch(8, fire, TouchPhase::Began);
  frames(1);
  input().injectTouch(8, fire + Vec2(40, 0), TouchPhase::Moved);
  frames(1);
  EXPECT_NE(rt().system<EventSystem>().pressedObject(8), nullptr) << "the fire button holds the finger";
  input().injectTouch(8, fire + Vec2(40, 0), TouchPhase::Ended);
  frames(2);
  EXPECT_NEAR(look.yaw, turned, 0.01f) << "a finger on a button doesn't turn the view";
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

// A scope with several magnifications: the wheel and a pad's shoulders step through them
// while it is up, and every opening starts at the first.
class ScopeStepTest : public MissionFixture {};

TEST_F(ScopeStepTest, TheWheelAndTheShouldersStepTheScopesMagnification) {
  openMission(12);
  tapToStart();
  seconds(1.0);
  ASSERT_EQ(rack().currentWeapon, 4);
  const std::vector<float> steps = weapon().zoomSteps;
  ASSERT_GE(steps.size(), 3u) << "the bolt-action rifle's scope has three magnifications";
  EXPECT_FLOAT_EQ(steps.front(), weapon().zoomFOV) << "it opens at the weapon's zoom";
  AimControl& aim = *rt().findObjectOfType<AimControl>();
  auto fov = [] { return Camera::main()->fieldOfView; };

  // Unscoped, the wheel changes nothing.
  input().injectMouseWheel(1.0f);
  frames(1);
  EXPECT_EQ(aim.zoomStep(), 0u);
  body().setZoomed(true);
  seconds(1.0);
  EXPECT_NEAR(fov(), steps[0], 0.01f);
  input().injectMouseWheel(1.0f);
  frames(1);
  seconds(0.5);
  EXPECT_EQ(aim.zoomStep(), 1u);
  EXPECT_NEAR(fov(), steps[1], 0.01f);
  input().injectGamepadButton(0, GamepadButton::RightShoulder, true);
  frames(1);
  input().injectGamepadButton(0, GamepadButton::RightShoulder, false);
  seconds(0.5);
  EXPECT_NEAR(fov(), steps[2], 0.01f) << "the right shoulder zooms in";
  input().injectMouseWheel(3.0f);
  frames(1);
  EXPECT_EQ(aim.zoomStep(), 2u) << "no step past the last";
  input().injectMouseWheel(-1.0f);
  frames(1);
  seconds(0.5);
  EXPECT_NEAR(fov(), steps[1], 0.01f) << "the wheel down zooms out";
  input().injectGamepadButton(0, GamepadButton::LeftShoulder, true);
  frames(1);
  input().injectGamepadButton(0, GamepadButton::LeftShoulder, false);
  seconds(0.5);
  EXPECT_NEAR(fov(), steps[0], 0.01f) << "the left shoulder zooms out";

  // Closed and opened again: the first magnification.
  input().injectMouseWheel(1.0f);
  frames(2);
  body().setZoomed(false);
  seconds(0.6);
  body().setZoomed(true);
  seconds(1.0);
  EXPECT_EQ(aim.zoomStep(), 0u);
  EXPECT_NEAR(fov(), steps[0], 0.01f);
}

}  // namespace
}  // namespace rl::test
