/*
 * Checks the clips that are built in code for soldiers, the camera and weapons, first as data and
 * then played by an animator on matching objects. Soldier clips may key only paths of the rig,
 * since a track finds its object by path. The playing tests add a ready-made set of states, set
 * triggers, let time run and look at the state, the pose and the magazine messages.
 */
#include "RuntimeFixture.h"

#include "platform/anim/Animator.h"
#include "platform/anim/CameraClips.h"
#include "platform/anim/SoldierClips.h"
#include "platform/anim/SoldierRig.h"
#include "platform/anim/WeaponClips.h"
#include "platform/core/Log.h"

namespace rl::test {
namespace {

// The weapon clips' magazine-out and magazine-home events.
inline constexpr Message<> kMagazineOut{"OnDummyMag"};
inline constexpr Message<> kMagazineIn{"OffDummyMag"};

// Sits on the same object as the weapon's animator and counts how often each magazine message
// arrives.
class MagCounter : public Component {
 public:
  int drops = 0, seated = 0;
  void OnDummyMag() { ++drops; }
  void OffDummyMag() { ++seated; }
  RL_MESSAGES(MagCounter, {kMagazineOut, &MagCounter::OnDummyMag}, {kMagazineIn, &MagCounter::OffDummyMag})
};

// The largest turn a track makes away from its first key over the clip.
float largestTurn(const AnimationClip& clip) {
  float most = 0.0f;
  for (std::size_t i = 0; i < clip.tracks().size(); ++i) {
    Quat first = clip.sample(i, 0.0f).rotation;
    for (float t = 0.0f; t <= clip.length(); t += clip.length() / 20.0f)
      most = std::max(most, angleBetween(first, clip.sample(i, t).rotation));
  }
  return most;
}

using ProceduralClipsTest = RuntimeFixture;

TEST_F(ProceduralClipsTest, SoldierRigIsBuiltOnceWithTheNestedParts) {
  GameObject& soldier = rt().createObject("Soldier");
  EXPECT_EQ(soldier_rig::build(rt(), soldier.transform()), 12);
  // A second build finds the parts in place and adds none, so it is harmless to call it again.
  EXPECT_EQ(soldier_rig::build(rt(), soldier.transform()), 0);
  for (const auto& part : soldier_rig::kParts) {
    Transform* t = soldier.transform().find(part.path);
    ASSERT_NE(t, nullptr) << part.path;
    EXPECT_EQ(t->gameObject().name(), part.name);
  }
  // Paths run from the soldier's own transform, which is the form both find() and clip tracks
  // take. An unknown part gives an empty path.
  EXPECT_EQ(soldier_rig::pathOf("LowerArm_R"), "Pelvis/Spine/Chest/UpperArm_R/LowerArm_R");
  EXPECT_EQ(soldier_rig::pathOf("Tail"), "");
}

TEST_F(ProceduralClipsTest, SoldierClipsAddressOnlyRigPartsAndMove) {
  struct Case {
    std::shared_ptr<AnimationClip> clip;
    bool loops;
    float minTurn;  // degrees some part moves through
  };
  const Case cases[] = {{soldier_clips::idle(), true, 1.0f},
                        {soldier_clips::aim(), true, 0.5f},
                        {soldier_clips::fire(), false, 5.0f},
                        {soldier_clips::walk(), true, 40.0f},
                        {soldier_clips::hit(), false, 10.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.clip->looping(), c.loops) << c.clip->name();
    EXPECT_GE(largestTurn(*c.clip), c.minTurn) << c.clip->name();
    for (const auto& track : c.clip->tracks()) {
      bool known = false;
      // The whole path has to match, not just the last name; a track with any other path would
      // find no part to move.
      for (const auto& part : soldier_rig::kParts) known |= part.path == track.path;
      EXPECT_TRUE(known) << c.clip->name() << " keys " << track.path;
    }
  }
}

TEST_F(ProceduralClipsTest, SoldierStatesRaiseTheRifleAndRecoverFromAShot) {
  GameObject& soldier = rt().createObject("Soldier");
  soldier_rig::build(rt(), soldier.transform());
  auto& animator = soldier.addComponent<Animator>();
  soldier_clips::addStates(animator);
  // Starts before the first frame, when a track without its part would be reported.
  log::Capture capture;
  seconds(0.5);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  Transform& chest = *soldier.transform().find(soldier_rig::pathOf("Chest"));
  // This is the forearm's transform, whose origin is its upper end. The hand's place is worked out
  // below by going 0.32 down the forearm's own axis.
  Transform& hand = *soldier.transform().find(soldier_rig::pathOf("LowerArm_R"));
  EXPECT_LT(hand.position().y, chest.position().y);  // arms hang at rest

  animator.setTrigger("Aim");
  seconds(0.5);
  EXPECT_EQ(animator.currentStateName(), "Aim");
  // Aiming brings the right hand (the forearm's far end) up in front of the chest.
  const Vec3 grip = hand.position() + hand.rotation() * Vec3(0.0f, -0.32f, 0.0f);
  EXPECT_GT(grip.z - chest.position().z, 0.2f);
  EXPECT_GT(grip.y, chest.position().y);

  animator.setTrigger("Fire");
  frames(1);
  // Fire is reached through a fade, so one frame after the trigger it is still the next state, not
  // the current one.
  EXPECT_EQ(animator.nextStateName(), "Fire");
  // No trigger is set here: Fire has to lead back to Aim by itself within half a second.
  seconds(0.5);
  EXPECT_EQ(animator.currentStateName(), "Aim");
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(capture.warnings().empty()) << capture.warnings().front();
}

TEST_F(ProceduralClipsTest, CameraClipsPlayAndReturnToIdle) {
  GameObject& holder = rt().createObject("CameraHolder");
  GameObject& node = rt().createObject("CamNode", &holder.transform());
  auto& animator = holder.addComponent<Animator>();
  // The clips move the named child, so the holder's own transform stays free for other uses.
  camera_clips::addStates(animator, "CamNode");
  for (const char* name : camera_clips::kNames) {
    auto clip = camera_clips::build(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(largestTurn(*clip), 0.1f) << name;
  }
  log::Capture capture;
  // An unknown name gives null and a message, so callers must check the result.
  EXPECT_EQ(camera_clips::build("CamDance"), nullptr);
  EXPECT_TRUE(capture.contains("CamDance"));

  frames(1);
  animator.play("CamReloadAK47");
  seconds(1.2);
  // Measured 1.2 s into the reload, while the view is still turned away from rest.
  EXPECT_GT(angleBetween(node.transform().localRotation(), kIdentityRotation), 3.0f);
  seconds(1.5);
  // 2.7 s after the start the reload is over and the animator has gone back to idle without a
  // trigger.
  EXPECT_EQ(animator.currentStateName(), "CamIdle");
  EXPECT_LT(angleBetween(node.transform().localRotation(), kIdentityRotation), 1.0f);
}

TEST_F(ProceduralClipsTest, WeaponReloadDropsTheMagazineOnceAndFireRestartsTheKick) {
  GameObject& holder = rt().createObject("Hands");
  GameObject& weapon = rt().createObject("AK47", &holder.transform());
  // The clips look up both magazines by name under the weapon, so Magazine and DummyMag must be
  // spelled like this.
  GameObject& mag = rt().createObject("Magazine", &weapon.transform());
  GameObject& fresh = rt().createObject("DummyMag", &weapon.transform());
  auto& counter = weapon.addComponent<MagCounter>();
  auto& animator = weapon.addComponent<Animator>();
  // Holds the rest pose the clips are built around; its magazinePosition is where both magazines
  // must end up.
  weapon_clips::WeaponRest rest;
  weapon_clips::addStates(animator, rest);
  frames(1);
  EXPECT_EQ(animator.currentStateName(), "Neutral");

  animator.setTrigger("Reload");
  // At 0.8 s the old magazine has dropped and the fresh one has not arrived, so both are below the
  // rest position.
  seconds(0.8);
  EXPECT_EQ(counter.drops, 1);
  EXPECT_EQ(counter.seated, 0) << "the fresh magazine is still on its way up";
  EXPECT_LT(mag.transform().localPosition().y, rest.magazinePosition.y - 0.2f);
  EXPECT_LT(fresh.transform().localPosition().y, rest.magazinePosition.y - 0.05f);
  // 2.3 s in all: the reload has ended, each message has come exactly once, and Ready follows by
  // itself.
  seconds(1.5);
  EXPECT_EQ(counter.drops, 1);
  EXPECT_EQ(counter.seated, 1);
  EXPECT_NEAR(glm::distance(fresh.transform().localPosition(), rest.magazinePosition), 0.0f, 1e-4f);
  EXPECT_EQ(animator.currentStateName(), "Ready");
  EXPECT_NEAR(glm::distance(mag.transform().localPosition(), rest.magazinePosition), 0.0f, 1e-4f);

  animator.setTrigger("Fire");
  seconds(0.1);
  EXPECT_EQ(animator.currentStateName(), "Fire");
  // Taken about 0.1 s into the first shot. Without a restart, another 0.05 s could only make this
  // value grow.
  float before = animator.normalizedTime();
  animator.setTrigger("Fire");
  seconds(0.05);
  EXPECT_LT(animator.normalizedTime(), before);  // the second shot started it again
}

}  // namespace
}  // namespace rl::test
