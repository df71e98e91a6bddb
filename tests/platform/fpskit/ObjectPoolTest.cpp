/*
 * Checks a pool that builds its objects up front and hands the same ones out again, and the shell
 * casings that live in such a pool. Entries are added first, and the index returned is what later
 * spawns and counts refer to. A spawn uses a free object if there is one and otherwise takes back
 * the one that has been out longest. The casing tests follow a shell from spawn through initialise
 * to its landing and return, and check how it rides with a weapon.
 */
#include "KitFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/KitPrefabs.h"
#include "platform/fpskit/ObjectPool.h"
#include "platform/fpskit/PooledObject.h"
#include "platform/fpskit/ShellCasing.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <set>

namespace rl::test {
namespace {

// Counts what a prefab build and its objects' wake-ups cost.
class WakeCounter : public Component {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class ObjectPoolTest : public KitFixture {
 protected:
  ObjectPoolTest() { pool = &rt().createObject("Pool").addComponent<ObjectPool>(); }
  // The builder runs once for each object constructed, not for each spawn, so `builds` shows
  // whether the pool really reuses. It captures the fixture, which therefore has to outlive the
  // pool's use of it.
  Prefab ball() {
    return {"ball", [this](GameObject& root) {
              ++builds;
              root.addComponent<SphereCollider>(0.1f);
              root.addComponent<Rigidbody>();
              root.addComponent<WakeCounter>();
            }};
  }
  ObjectPool* pool = nullptr;
  int builds = 0;
};

TEST_F(ObjectPoolTest, SpawnsReuseTheSameObjectsAndTakeBackTheOldestWhenAllAreOut) {
  int entry = pool->addEntry(ball(), 3);
  EXPECT_EQ(builds, 3) << "built up front";

  std::vector<GameObject*> first;
  for (int i = 0; i < 3; ++i)
    first.push_back(pool->spawn(entry, {float(i), 5, 0}, kIdentityRotation));
  EXPECT_EQ(std::set<GameObject*>(first.begin(), first.end()).size(), 3u);
  EXPECT_EQ(pool->inUse(entry), 3);
  for (GameObject* o : first) EXPECT_TRUE(o->activeInHierarchy());

  // All out: the fourth and fifth spawns take the oldest two, in order, at their new poses.
  GameObject* fourth = pool->spawn(entry, {10, 5, 0}, kIdentityRotation);
  GameObject* fifth = pool->spawn(entry, {11, 5, 0}, kIdentityRotation);
  EXPECT_EQ(fourth, first[0]);
  EXPECT_EQ(fifth, first[1]);
  EXPECT_EQ(fourth->transform().position(), Vec3(10, 5, 0));
  // One wake-up for the first spawn and one for the second. Building the object up front added
  // none.
  EXPECT_EQ(fourth->getComponent<WakeCounter>()->enables, 2)
      << "taken back means switched off and on";

  // Back in the pool: switched off, not destroyed, and handed out again next.
  Ref<GameObject> kept(first[2]);
  pool->recycle(*first[2]);
  frames(2);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->activeInHierarchy());
  EXPECT_EQ(pool->inUse(entry), 2);
  // The other two are still out, so the recycled object must be preferred to taking back a live
  // one.
  EXPECT_EQ(pool->spawn(entry, {0, 5, 0}, kIdentityRotation), kept.get());

  // With all three out, these spawns keep cycling through the same objects.
  for (int i = 0; i < 200; ++i) pool->spawn(entry, {0, 5, float(i)}, kIdentityRotation);
  EXPECT_EQ(builds, 3) << "no object is built per spawn";
  EXPECT_EQ(pool->size(entry), 3);
}

TEST_F(ObjectPoolTest, ARespawnedBodyStartsStillWhereItIsPut) {
  int entry = pool->addEntry(ball(), 1);
  GameObject* o = pool->spawn(entry, {0, 5, 0}, kIdentityRotation);
  // At 20 m/s for 10 frames the ball travels over 3 m, so leftover speed or an old physics pose
  // would show after the respawn.
  o->getComponent<Rigidbody>()->setVelocity({20, 0, 0});
  frames(10);
  GameObject* again = pool->spawn(entry, {0, 3, 0}, kIdentityRotation);
  ASSERT_EQ(again, o);
  frames(1);
  EXPECT_NEAR(again->transform().position().x, 0.0f, 1e-3f);
  // Not exactly zero, because gravity has had one frame to act.
  EXPECT_LT(glm::length(again->getComponent<Rigidbody>()->velocity()), 0.5f);
}

TEST_F(ObjectPoolTest, AnObjectDestroyedWithWhatItWasParentedToIsBuiltAgain) {
  int entry = pool->addEntry(ball(), 2);
  GameObject& carrier = rt().createObject("Carrier");
  GameObject* o = pool->spawn(entry, {0, 5, 0}, kIdentityRotation);
  // As a child of the carrier the ball is destroyed along with it, behind the pool's back.
  o->transform().setParent(&carrier.transform());
  rt().destroy(carrier);
  frames(1);
  // Four spawns over two places are sure to reach the lost one.
  for (int i = 0; i < 4; ++i) ASSERT_NE(pool->spawn(entry, {0, 5, 0}, kIdentityRotation), nullptr);
  // The two built up front plus one replacement make 3, while the pool still has 2 places.
  EXPECT_EQ(pool->built(entry), 3);
  EXPECT_EQ(pool->size(entry), 2);
}

TEST_F(ObjectPoolTest, BadRequestsAreLoggedAndSpawnNothing) {
  log::Capture capture;
  int good = pool->addEntry(ball(), 0);  // clamped to one
  // The unknown name still takes index 1, so indices that callers hold for other entries do not
  // shift.
  int missing = pool->addEntry("no_such_prefab", 4);
  int after = pool->addEntry(ball(), 2);
  EXPECT_EQ(good, 0);
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(after, 2) << "indices after a bad entry stay where they were";
  EXPECT_EQ(pool->size(good), 1);
  EXPECT_EQ(pool->spawn(missing, {}, kIdentityRotation), nullptr);
  EXPECT_EQ(pool->spawn(-1, {}, kIdentityRotation), nullptr);
  EXPECT_EQ(pool->spawn(7, {}, kIdentityRotation), nullptr);
  EXPECT_NE(pool->spawn(after, {}, kIdentityRotation), nullptr);

  GameObject& stranger = rt().createObject("Stranger");
  // An object the pool did not build is refused with a log line and stays switched on.
  pool->recycle(stranger);
  EXPECT_TRUE(stranger.activeInHierarchy());
  EXPECT_TRUE(capture.contains("no prefab named 'no_such_prefab'"));
  EXPECT_TRUE(capture.contains("no entry 7"));
  EXPECT_TRUE(capture.contains("not one of its objects"));
}

class ShellCasingTest : public KitFixture {
 protected:
  ShellCasingTest() {
    pool = &rt().createObject("Pool").addComponent<ObjectPool>();
    entry = pool->addEntry(kitprefabs::shell(), 4);
  }
  ObjectPool* pool = nullptr;
  int entry = 0;
};

TEST_F(ShellCasingTest, AShellClinksOnceWhenItLandsAndGoesBackAfterItsDuration) {
  struct Case {
    float duration;
  };
  for (Case c : {Case{5.0f}, Case{2.0f}}) {
    GameObject* shell = pool->spawn(entry, {0, 1.0f, 0}, kIdentityRotation);
    ASSERT_NE(shell, nullptr);
    auto* casing = shell->getComponent<ShellCasing>();
    casing->shellDuration = c.duration;
    // With neither a player nor a weapon passed in, the shell simply falls. The duration is set
    // beforehand.
    casing->initialise(nullptr, nullptr, true, entry);
    auto* audio = shell->getComponent<AudioSource>();

    bool clinked = false;
    double landedAt = -1.0;
    // Allows 2 s for a fall of 1 m; landedAt stays negative until the shell has landed.
    for (int i = 0; i < 120 && landedAt < 0.0; ++i) {
      frames(1);
      if (casing->landed()) {
        landedAt = rt().time().time();
        // Read in the very frame of the landing, as a short sound could be over a few frames
        // later.
        clinked = audio->oneShotsPlaying() > 0;
      }
    }
    ASSERT_GT(landedAt, 0.0) << "duration " << c.duration;
    EXPECT_TRUE(clinked);
    EXPECT_LT(shell->transform().position().y, 0.1f);

    // The age already includes the fall, so the duration runs from the shell's start and not from
    // its landing. This stops 0.1 s short of the end; the next 0.2 s go 0.1 s past it.
    seconds(c.duration - casing->age() - 0.1);
    EXPECT_TRUE(shell->activeInHierarchy()) << "duration " << c.duration;
    EXPECT_EQ(pool->inUse(entry), 1);
    seconds(0.2);
    EXPECT_FALSE(shell->activeInHierarchy()) << "duration " << c.duration;
    EXPECT_EQ(pool->inUse(entry), 0);
  }
}

TEST_F(ShellCasingTest, AFirstPersonShellRidesWithTheWeaponBrieflyAndNeverHitsThePlayer) {
  PlayerBody& body = player({0, 0, 0});
  GameObject& weapon = rt().createObject("Weapon");
  weapon.transform().setPosition({0, 1.5f, 0});
  GameObject* shell = pool->spawn(entry, {0, 1.5f, 0.3f}, kIdentityRotation);
  shell->transform().setParent(&weapon.transform());
  auto* casing = shell->getComponent<ShellCasing>();
  casing->initialise(&body.gameObject(), &weapon, false, entry);
  // Initialise must have paired the shell with the player's capsule already, since the shell
  // starts right beside him.
  EXPECT_TRUE(physics().getIgnoreCollision(*shell->getComponent<Collider>(),
                                           *body.getComponent<Collider>()));

  frames(2);
  EXPECT_EQ(shell->transform().parent(), &weapon.transform());
  // The two frames above come on top of this, so the follow time has certainly passed.
  seconds(casing->followTime + 0.05);
  EXPECT_EQ(shell->transform().parent(), nullptr) << "it drops into the world";
}

}  // namespace
}  // namespace rl::test
