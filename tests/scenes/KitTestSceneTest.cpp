/*
 * Loads the kit test scene into a live runtime, steps it forward and checks how its soldiers
 * behave as a whole. The fixture's constructor seeds the random numbers, loads the scene and runs
 * two frames, so a test starts with the scene already going. Tests then pick soldiers by object
 * name, advance time and read the public state of agents, bodies and transforms. One test instead
 * spawns a soldier from the prefab and inspects how it is put together.
 */
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/KitTestScene.h"
#include "scenes/SoldierPrefab.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cstdlib>

namespace rl::test {
namespace {

class KitTestSceneTest : public RuntimeFixture {
 protected:
  KitTestSceneTest() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Seeded before the scene loads, so numbers drawn while it is being built repeat from run to
    // run as well.
    Random::seed(7);
    registerKitTestScene(rt());
    EXPECT_TRUE(rt().loadScene(kKitTestScene));
    frames(2);
  }

  PlayerBody& player() { return *rt().findWithTag("Player")->getComponent<PlayerBody>(); }
  std::vector<NpcAgent*> named(const std::string& name) {
    std::vector<NpcAgent*> out;
    for (NpcAgent* a : rt().findObjectsOfType<NpcAgent>())
      if (a->gameObject().name() == name) out.push_back(a);
    return out;
  }
};

TEST_F(KitTestSceneTest, ThreeShootersWearThePlayerDownArmourFirstUntilHeDies) {
  ASSERT_TRUE(rt().system<NavWorld>().hasNavMesh());
  auto shooters = named("Shooter");
  ASSERT_EQ(shooters.size(), 3u);
  for (NpcAgent* s : shooters) EXPECT_TRUE(s->allowAttack);
  PlayerBody& body = player();
  const float start = body.hitPoints + body.armour;
  bool deathSeen = false;
  body.onDeath.push_back([&] { deathSeen = true; });

  float previous = start;
  float worstSecond = 0.0f;
  int secondsTaken = 0;
  bool allAttacking = false;
  // The cap of 180 seconds ends the loop if the player is not worn down; the ASSERT after it then
  // fails and reports the time.
  while (!body.isDead() && secondsTaken < 180) {
    seconds(1.0);
    ++secondsTaken;
    float now = body.hitPoints + body.armour;
    // Loss within this second: a total of 90 before and 78 after gives 12. The largest is kept
    // because the average further down would hide a single burst.
    worstSecond = std::max(worstSecond, previous - now);
    previous = now;
    // Armour takes the hits while it lasts.
    if (body.armour > 0.0f) {
      // Sampled after a full second, so the second that uses up the armour is exempt and may
      // already cost hit points.
      EXPECT_FLOAT_EQ(body.hitPoints, body.maxHitPoints) << "at " << secondsTaken << " s";
    }
    // Read once, three seconds in; if the player dies sooner, allAttacking stays false and the
    // test fails.
    if (secondsTaken == 3) {
      allAttacking = std::all_of(shooters.begin(), shooters.end(), [](NpcAgent* s) { return s->attacking(); });
    }
  }
  EXPECT_TRUE(allAttacking);
  ASSERT_TRUE(body.isDead()) << "still standing after " << secondsTaken << " s";
  EXPECT_TRUE(deathSeen);
  // A plausible rate: a few points a second on average, never a wipe-out in one second.
  float average = start / secondsTaken;
  // The average is the starting total over whole seconds: 100 points in 20 s give 5. At 20 a
  // second, 8 s use up 160 points, so the separate limit on time matters when he starts with less.
  EXPECT_GE(average, 1.5f);
  EXPECT_LE(average, 20.0f);
  EXPECT_LE(worstSecond, 40.0f);
  EXPECT_GE(secondsTaken, 8);

  // They stop once he is down.
  seconds(1.0);
  for (NpcAgent* s : shooters) {
    EXPECT_TRUE(s->playerDied);
    EXPECT_FALSE(s->attacking());
  }
}

TEST_F(KitTestSceneTest, HuntersWalkRoundTheWallToThePlayer) {
  auto hunters = named("Hunter");
  ASSERT_EQ(hunters.size(), 2u);
  const Vec3 post = player().transform().position();
  for (NpcAgent* h : hunters) h->allowAttack = false;
  std::vector<bool> arrived(hunters.size(), false);
  for (int f = 0; f < 40 * 60 && !std::all_of(arrived.begin(), arrived.end(), [](bool b) { return b; }); ++f) {
    frames(1);
    for (std::size_t i = 0; i < hunters.size(); ++i) {
      // Checked after each single frame, since a longer step could carry a hunter across unseen.
      // The box is the wall plus 0.2 m: half of 0.6 becomes 0.5, half of 12 becomes 6.2.
      Vec3 p = hunters[i]->transform().position();
      // The wall stands at z = -10, 12 m wide and 0.6 m thick.
      ASSERT_FALSE(std::abs(p.z + 10.0f) < 0.5f && std::abs(p.x) < 6.2f) << "through the wall at frame " << f;
      // Height is left out, and a stop distance of 2 would count as arrived at 3 m. The flag is
      // not cleared again, so the hunters may arrive at different times.
      if (glm::distance(Vec2(p.x, p.z), Vec2(post.x, post.z)) <= hunters[i]->huntStopDistance + 1.0f) arrived[i] = true;
    }
  }
  for (std::size_t i = 0; i < hunters.size(); ++i) {
    EXPECT_TRUE(arrived[i]) << "hunter " << i << " stopped at " << hunters[i]->transform().position().x << ", "
                            << hunters[i]->transform().position().z;
    EXPECT_TRUE(hunters[i]->hunting);
  }
}

TEST_F(KitTestSceneTest, ASoldierSwitchedToRagdollFallsAsABody) {
  auto found = named("Ragdoll soldier");
  ASSERT_EQ(found.size(), 1u);
  NpcAgent& soldier = *found[0];
  Ragdoll* ragdoll = soldier.gameObject().getComponent<Ragdoll>();
  ASSERT_NE(ragdoll, nullptr);
  ASSERT_EQ(ragdoll->parts().size(), 11u);
  NpcRoster* roster = NpcRoster::find(rt());
  ASSERT_NE(roster, nullptr);
  EXPECT_TRUE(roster->contains(soldier));
  Transform* head = soldier.transform().find("Pelvis/Spine/Chest/Head");
  Transform* pelvis = soldier.transform().find("Pelvis");
  ASSERT_TRUE(head && pelvis);
  seconds(1.0);
  EXPECT_GT(head->position().y, 1.6f);  // standing, kinematic
  for (Rigidbody* part : ragdoll->parts()) EXPECT_TRUE(part->isKinematic());

  soldier.switchToRagdoll();
  // Checked before another frame runs, so the switch itself must take him off the roster and free
  // the parts. Three shooters and two hunters remain, the five counted at the end.
  EXPECT_FALSE(roster->contains(soldier));
  for (Rigidbody* part : ragdoll->parts()) EXPECT_FALSE(part->isKinematic());
  seconds(4.0);
  EXPECT_LT(head->position().y, 0.6f);
  EXPECT_LT(pelvis->position().y, 0.6f);
  EXPECT_GT(head->position().y, -0.2f);  // on the ground, not through it
  // Still one body: the joints hold the head near the pelvis.
  EXPECT_LT(glm::distance(head->position(), pelvis->position()), 1.2f);
  // The living ones are unaffected.
  EXPECT_EQ(roster->liveCount(), 5u);
}

TEST_F(KitTestSceneTest, SoldierPrefabIsOneBodyOfHitZones) {
  const Prefab* prefab = rt().findPrefab(kSoldierPrefab);
  ASSERT_NE(prefab, nullptr);
  GameObject& s = rt().instantiate(*prefab, {20, 0, 20}, eulerToQuat({0, 45, 0}));
  frames(2);
  EXPECT_EQ(s.tag(), "Enemy");
  EXPECT_EQ(s.layer(), kSoldierLayer);
  auto* agent = s.getComponent<NpcAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_TRUE(agent->animator && agent->shooter && agent->navAgent && agent->ragdoll && agent->vocalAudio &&
              agent->deathCamTarget);
  EXPECT_EQ(agent->colliders.size(), 11u);
  EXPECT_EQ(agent->animator->currentStateName(), "Idle");
  int flesh = 0;
  // Counts the colliders in the hierarchy, apart from the agent's own list, so one missing from
  // either shows as a count other than 11.
  for (Collider* c : s.getComponentsInChildren<Collider>()) {
    EXPECT_EQ(c->gameObject().layer(), kSoldierLayer) << c->gameObject().name();
    EXPECT_TRUE(c->gameObject().compareTag("Flesh")) << c->gameObject().name();
    EXPECT_NE(c->attachedRigidbody(), nullptr) << c->gameObject().name();
    ++flesh;
  }
  EXPECT_EQ(flesh, 11);
  // The parts carry their look: the chest wears one of the side's uniforms.
  auto* chest = s.transform().find("Pelvis/Spine/Chest/Chest_Mesh");
  ASSERT_NE(chest, nullptr);
  Vec4 colour = chest->gameObject().getComponent<MeshRenderer>()->material->color;
  bool known = false;
  // Which variant he wears is left open: one exact match among the enemy looks is enough, and |=
  // keeps it once found.
  for (int v = 0; v < soldierLookCount(SoldierSide::Enemy); ++v) known |= soldierLook(SoldierSide::Enemy, v).uniform == colour;
  EXPECT_TRUE(known);
  ASSERT_TRUE(agent->shooter->muzzleFlash);
  EXPECT_FALSE(agent->shooter->muzzleFlash->activeSelf());
  // Standing on his feet, head up, rifle in hand.
  float headHeight = s.transform().find("Pelvis/Spine/Chest/Head")->position().y - s.transform().position().y;
  EXPECT_GT(headHeight, 1.55f);
  EXPECT_LT(headHeight, 1.9f);
  EXPECT_NE(s.transform().find("Pelvis/Spine/Chest/UpperArm_R/LowerArm_R/Rifle"), nullptr);
}

}  // namespace
}  // namespace rl::test
