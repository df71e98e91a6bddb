#include "WeaponFixture.h"

#include "platform/fpskit/NpcAgent.h"
#include "platform/physics/BoxCollider.h"

namespace rl::test {
namespace {

// The flame thrower burns every hostile in a short cone ahead that nothing shields, and
// only those: one aimed at, one beside him inside the cone, one off to the side, one past
// the flame's reach and one behind a wall.
class FlameThrowerTest : public WeaponFixture {
 protected:
  void SetUp() override {
    weapon->isFlameThrougher = true;
    weapon->weaponNumber = 1;
    weapon->fireRate = 0.05f;
    weapon->bulletsPerClip = weapon->bulletsLeft = 100;
    weapon->ammo = 200;
    weapon->damage = 4;
    weapon->range = 12.0f;
    weapon->shotSpread = 0.0f;
    weapon->useTracers = false;
    weapon->spawnShell = false;
    ready();
  }
  float health(GameObject& s) { return s.getComponent<CharacterDamage>()->hitPoints; }
};

TEST_F(FlameThrowerTest, ItBurnsTheSoldiersInItsShortConeThatNothingShields) {
  GameObject& aimed = soldier({0.0f, 0.0f, 8.0f});
  GameObject& beside = soldier({1.2f, 0.0f, 9.0f});     // about 8° off the aim
  GameObject& aside = soldier({6.0f, 0.0f, 6.0f});      // 45° off
  GameObject& far = soldier({0.5f, 0.0f, 16.0f});       // past its 12 m
  GameObject& shielded = soldier({-1.4f, 0.0f, 9.5f});  // inside the cone, behind a wall
  GameObject& wall = rt().createObject("Wall");
  wall.addComponent<BoxCollider>(Vec3(1.2f, 3.0f, 0.3f), Vec3(-1.2f, 1.5f, 6.0f));
  frames(2);
  const float full = health(aimed);
  aimAt(aimed.transform().position() + Vec3(0.0f, 1.2f, 0.0f));

  rt().system<InputSystem>().pressVirtualButton("Fire1");
  step(30);  // half a second of flame
  rt().system<InputSystem>().releaseVirtualButton("Fire1");
  step(1);
  EXPECT_LT(health(aimed), full);
  EXPECT_LT(health(beside), full) << "the flame is a cone, not a ray";
  EXPECT_EQ(health(aside), full);
  EXPECT_EQ(health(far), full);
  EXPECT_EQ(health(shielded), full) << "the wall takes the flame";

  // Held on him, the flame ends him.
  rt().system<InputSystem>().pressVirtualButton("Fire1");
  step(60 * 3);
  rt().system<InputSystem>().releaseVirtualButton("Fire1");
  step(1);
  EXPECT_FALSE(aimed.getComponent<NpcAgent>()->enabled());
}

}  // namespace
}  // namespace rl::test
