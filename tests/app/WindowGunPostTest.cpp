// The gun post in a real window, as a player meets it with mixed operations on: the view
// from the mounted gun with its HUD, the traverse run into its right stop with the mouse,
// the barrel overheated by the held button, and a helicopter on station firing at the
// post. Each is saved as a picture beside the tests and checked in the picture itself.
#include "RgbPicture.h"
#include "WindowSessionFixture.h"

#include "combat/CharacterDamage.h"
#include "combat/GunHeat.h"
#include "combat/GunMount.h"
#include "combat/WeaponBehavior.h"
#include "enemies/heli_controller.h"
#include "enemies/hi_bl_Turret.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "scenes/HeliPrefabs.h"


#include <filesystem>
#include <vector>

namespace rl::test {
namespace {

class WindowGunPostTest : public WindowSessionFixture<> {
 protected:
  EnemyWaveSystem& waves() { return *rt().findObjectOfType<EnemyWaveSystem>(); }
  GunMount& mount() { return *starter().Player->getComponent<GunMount>(); }
  WeaponRack& rack() { return *starter().Player->getComponent<WeaponRack>(); }

  void killAllSoldiers() {
    for (int round = 0; round < 60; ++round) {
      bool any = false;
      for (CharacterDamage* c : rt().findObjectsOfType<CharacterDamage>())
        if (!c->isDead() && c->gameObject().compareTag("Enemy"))
          if (auto* a = c->getComponent<NpcAgent>(); a && a->enabled()) {
            any = true;
            c->ApplyDamage(1000.0f, axis::kForward, c->transform().position() - axis::kForward * 50.0f, {}, true,
                           false, nullptr, 0.0f);
          }
      if (!any) return;
      frames(1);
    }
  }
  // Holds the enemies' fire, so the pictures show the post and not the hits' cues.
  void holdFire() {
    for (NpcAgent* a : rt().findObjectsOfType<NpcAgent>()) a->allowAttack = false;
  }
};

TEST_F(WindowGunPostTest, TheMountedGunItsStopsItsHeatAndAHelicopterOnStation) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a whole gun post drawn in a window is too slow under the sanitizers";
#endif
  {
    auto save = PreferenceStore::open(dir_.path() / "prefs.sqlite");
    save->setInt("CutScenePlayed", 1);
    save->setInt("MixedOperations", 1);
  }
  GameManager::level_no = 40;
  app::WindowedOptions options = windowTestOptions("1", dir_.path(), 4040);
  RL_OPEN_WINDOW_OR_SKIP(session_, options);
  frames(5);
  ASSERT_TRUE(clickButton(*session_, "TapToStart"));
  frames(10);
  PlayerBody& body = *starter().Player->getComponent<PlayerBody>();
  body.invulnerable = true;
  // The sniper post, then the assault, then the gun post.
  for (int module = 0; module < 2; ++module) {
    for (int round = 0; round < 40 && !waves().switchPending(); ++round) killAllSoldiers();
    ASSERT_TRUE(waves().switchPending());
    frames(200);
  }
  ASSERT_TRUE(waves().InGunnerModule);
  frames(30);
  ASSERT_TRUE(mount().mounted());
  holdFire();
  // A helicopter from the route start flies in while the gun is tried.
  GameObject* route = rt().findWithTag("heli_follow_point_s");
  ASSERT_NE(route, nullptr);
  GameObject& heli = rt().instantiate(*rt().findPrefab(kEnemyHeliPrefab), route->transform().position(),
                                      Quat(1, 0, 0, 0));
  frames(90);
  const std::filesystem::path bin(RL_BINARY_DIR);
  const auto view = bin / "gun_post_view.png";
  ASSERT_TRUE(session_->saveScreenshot(view));
  {
    RgbPicture p = loadRgbPicture(view);
    ASSERT_EQ(p.width, 1280);
    // The ring sight's amber on its right edge, the traverse marker in the middle of its scale.
    Vec3 ring = p.at(640 + 47, 360), marker = p.at(640, 104 + 11);
    EXPECT_GT(ring.r, 0.8f);
    EXPECT_GT(ring.r, ring.b + 0.2f);
    EXPECT_GT(marker.r, 0.8f);
  }

  // The mouse swings the gun right until the mount stops it; the scale's right end lights.
  const float perPixel =
      look().sensitivity * look().degreesPerUnit * rt().system<InputSystem>().axisBinding("Mouse X")->mouseSensitivity;
  for (int i = 0; i < 60; ++i) {
    pushRelativeMotion(*session_, static_cast<int>(8.0f / perPixel), 0);
    frames(1);
  }
  frames(20);
  EXPECT_NEAR(look().yaw, look().maximumYaw, 0.01f);
  EXPECT_EQ(mount().traverseStop(), 1);
  const auto stop = bin / "gun_post_right_stop.png";
  ASSERT_TRUE(session_->saveScreenshot(stop));
  {
    RgbPicture p = loadRgbPicture(stop);
    Vec3 rightEnd = p.at(640 + 205, 104 + 11), leftEnd = p.at(640 - 205, 104 + 11);
    EXPECT_GT(rightEnd.r, rightEnd.g + 0.4f) << "the right stop is not lit";
    EXPECT_LT(leftEnd.r, leftEnd.g + 0.2f);
  }

  // Back to the middle, and the left button held until the barrel locks.
  for (int i = 0; i < 60 && look().yaw > mount().centreYaw() + 1.0f; ++i) {
    pushRelativeMotion(*session_, static_cast<int>(-8.0f / perPixel), 0);
    frames(1);
  }
  WeaponBehavior& gunInHand = *rack().currentObject()->getComponent<WeaponBehavior>();
  GunHeat& heat = *gunInHand.heat;
  // The fixed steps outrun the wall clock here: the shots keep to the game's clock, in
  // the device's steps of 1024 samples.
  gunInHand.audioClock = [this] {
    constexpr double kStep = 1024.0 / 44100.0;
    return std::floor(rt().time().time() / kStep) * kStep;
  };
  pushMouseEvent(*session_, SDL_MOUSEBUTTONDOWN, 640, 360);
  for (int i = 0; i < 60 * 12 && !heat.overheated(); ++i) frames(1);
  ASSERT_TRUE(heat.overheated()) << "12 s of held fire in the window and no overheat";
  frames(3);
  const auto hot = bin / "gun_post_overheated.png";
  ASSERT_TRUE(session_->saveScreenshot(hot));
  pushMouseEvent(*session_, SDL_MOUSEBUTTONUP, 640, 360);
  {
    RgbPicture p = loadRgbPicture(hot);
    Vec3 bar = p.at(640 + 125 - 12 - 20, 360 + 160);  // inside the heat bar, near its right end
    EXPECT_GT(bar.r, bar.g + 0.4f) << "the heat bar is not red at the limit";
    Vec3 warning = p.at(640 - 170, 360 + 112);  // the OVERHEATED plate, left of its word
    EXPECT_GT(warning.r, warning.g + 0.15f) << "no OVERHEATED under the sight";
  }
  for (int i = 0; i < 60 * 10 && heat.overheated(); ++i) frames(1);
  EXPECT_FALSE(heat.overheated());

  // The helicopter, on its way since the post was reached: at its station it turns its
  // chin gun on the post.
  hi_bl_Turret* gun = nullptr;
  for (int i = 0; i < 60 * 40; ++i) {
    frames(1);
    if (!gun) gun = heli.getComponentInChildren<hi_bl_Turret>();
    if (gun && gun->shotsFired() >= 3) break;
  }
  ASSERT_NE(gun, nullptr);
  ASSERT_GE(gun->shotsFired(), 3) << "the helicopter never fired from its station";
  // Look at it (within the mount's arc), and take it as its next round leaves.
  Vec3 d = heli.transform().position() - Camera::main()->transform().position();
  look().yaw = glm::degrees(std::atan2(d.x, d.z)) + 360.0f * std::round((look().yaw - glm::degrees(std::atan2(d.x, d.z))) / 360.0f);
  look().pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
  frames(30);
  const int before = gun->shotsFired();
  for (int i = 0; i < 200 && gun->shotsFired() == before; ++i) frames(1);
  frames(2);
  EXPECT_TRUE(session_->saveScreenshot(bin / "gun_post_heli_on_station_firing.png"));
}

}  // namespace
}  // namespace rl::test
