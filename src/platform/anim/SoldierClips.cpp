#include "platform/anim/SoldierClips.h"

#include "platform/anim/Animator.h"
#include "platform/anim/SoldierRig.h"

namespace rl::soldier_clips {

namespace {

using namespace soldier_rig;

std::string_view path(std::string_view part) { return pathOf(part); }

// The rifle held at the shoulder: the chest bladed to the right, the right hand at the
// grip under the cheek, the left arm reaching along the barrel to the fore-end. Muzzle
// climb and recoil rock the chest, so both hands stay on the rifle.
void aimPose(AnimationClip& c, float t, float climb = 0.0f, float chestKick = 0.0f) {
  c.rotation(path(kUpperArmR), t, Vec3(-12.4f, -27.1f, 0.4f));
  c.rotation(path(kLowerArmR), t, Vec3(-119.3f, 0.0f, 0.0f));
  c.rotation(path(kUpperArmL), t, Vec3(-61.8f, 22.8f, 0.3f));
  c.rotation(path(kLowerArmL), t, Vec3(-35.5f, 0.0f, 0.0f));
  c.rotation(path(kChest), t, Vec3(climb + chestKick, 15.0f, 0.0f));
  c.rotation(path(kHead), t, Vec3(5.0f - climb * 0.5f, -15.0f, 0.0f));
}

// The rifle carried at the low ready, muzzle down and across the body, both hands on it.
// `flinch` pulls the arms in (a hit), `breath` lifts them a little.
void lowReady(AnimationClip& c, float t, float flinch = 0.0f, float breath = 0.0f) {
  c.rotation(path(kUpperArmR), t, Vec3(9.7f + flinch + breath, -33.6f, -1.2f));
  c.rotation(path(kLowerArmR), t, Vec3(-111.3f, 0.0f, 0.0f));
  c.rotation(path(kUpperArmL), t, Vec3(-23.1f + flinch + breath, -41.0f, 45.7f));
  c.rotation(path(kLowerArmL), t, Vec3(-5.4f, 0.0f, 0.0f));
}

}  // namespace

std::shared_ptr<AnimationClip> idle() {
  auto c = std::make_shared<AnimationClip>(kIdle, 3.0f, true, KeyInterpolation::Smooth);
  for (float t : {0.0f, 1.5f, 3.0f}) {
    float breath = t == 1.5f ? -1.5f : 0.0f;  // the chest lifts on the in-breath
    c->rotation(path(kChest), t, Vec3(breath, 0.0f, 0.0f));
    lowReady(*c, t, 0.0f, breath * 0.5f);
  }
  const float sway[] = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
  for (int i = 0; i < 5; ++i) c->rotation(path(kSpine), i * 0.75f, Vec3(0.0f, sway[i], sway[i] * 0.5f));
  for (std::string_view part : {kHead, kUpperLegL, kUpperLegR, kLowerLegL, kLowerLegR})
    c->rotation(path(part), 0.0f, Vec3(0.0f));
  c->position(path(kPelvis), 0.0f, findPart(kPelvis)->restPosition);
  return c;
}

std::shared_ptr<AnimationClip> aim() {
  auto c = std::make_shared<AnimationClip>(kAim, 2.0f, true, KeyInterpolation::Smooth);
  aimPose(*c, 0.0f);
  aimPose(*c, 1.0f, -0.8f);  // a small breathing drift of the muzzle
  aimPose(*c, 2.0f);
  for (std::string_view part : {kSpine, kUpperLegL, kUpperLegR, kLowerLegL, kLowerLegR})
    c->rotation(path(part), 0.0f, Vec3(0.0f));
  c->position(path(kPelvis), 0.0f, findPart(kPelvis)->restPosition);
  return c;
}

std::shared_ptr<AnimationClip> fire() {
  auto c = std::make_shared<AnimationClip>(kFire, 0.3f, false, KeyInterpolation::Smooth);
  aimPose(*c, 0.0f);
  aimPose(*c, 0.05f, -8.0f, -6.0f);  // muzzle climb, shoulder pushed back
  aimPose(*c, 0.3f);
  return c;
}

std::shared_ptr<AnimationClip> walk() {
  auto c = std::make_shared<AnimationClip>(kWalk, 1.0f, true, KeyInterpolation::Smooth);
  Vec3 pelvis = findPart(kPelvis)->restPosition;
  for (int i = 0; i <= 4; ++i) {
    float t = i * 0.25f;
    // Legs swing opposite each other; the rifle stays at the low ready, bobbing a little.
    float swing = (i == 0 || i == 4) ? -25.0f : (i == 2 ? 25.0f : 0.0f);
    c->rotation(path(kUpperLegL), t, Vec3(swing, 0.0f, 0.0f));
    c->rotation(path(kUpperLegR), t, Vec3(-swing, 0.0f, 0.0f));
    lowReady(*c, t, 0.0f, (i % 2) ? 2.0f : 0.0f);
    // The knee of the leg passing under the body bends most.
    c->rotation(path(kLowerLegL), t, Vec3(i == 1 ? 35.0f : 5.0f, 0.0f, 0.0f));
    c->rotation(path(kLowerLegR), t, Vec3(i == 3 ? 35.0f : 5.0f, 0.0f, 0.0f));
    c->position(path(kPelvis), t, pelvis + Vec3(0.0f, (i % 2) ? 0.03f : 0.0f, 0.0f));
    c->rotation(path(kSpine), t, Vec3(3.0f, swing * 0.12f, 0.0f));
  }
  for (std::string_view part : {kChest, kHead}) c->rotation(path(part), 0.0f, Vec3(0.0f));
  return c;
}

std::shared_ptr<AnimationClip> hit() {
  auto c = std::make_shared<AnimationClip>(kHit, 0.5f, false, KeyInterpolation::Smooth);
  struct Key {
    float t, chest, head, spineRoll, arms;
  };
  for (const Key& k : {Key{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, Key{0.08f, -15.0f, -12.0f, 5.0f, -20.0f},
                       Key{0.25f, -6.0f, -4.0f, 2.0f, -8.0f}, Key{0.5f, 0.0f, 0.0f, 0.0f, 0.0f}}) {
    c->rotation(path(kChest), k.t, Vec3(k.chest, 0.0f, 0.0f));
    c->rotation(path(kHead), k.t, Vec3(k.head, 0.0f, 0.0f));
    c->rotation(path(kSpine), k.t, Vec3(0.0f, 0.0f, k.spineRoll));
    lowReady(*c, k.t, k.arms * 0.3f);
  }
  return c;
}

void addStates(Animator& animator) {
  animator.addState(kIdle, idle());
  animator.addState(kAim, aim());
  animator.addState(kWalk, walk());
  animator.addState(kFire, fire());
  animator.addState(kHit, hit());
  animator.setDefaultState(kIdle);
  for (const char* s : {kIdle, kAim, kWalk}) animator.addAnyStateTransition(s).onTrigger(s).crossFade(0.15f);
  animator.addAnyStateTransition(kHit).onTrigger(kHit).crossFade(0.05f).toSelf();
  // Every shot restarts the recoil, even mid-recoil.
  animator.addAnyStateTransition(kFire).onTrigger(kFire).crossFade(0.03f).toSelf();
  animator.addTransition(kFire, kAim).atExitTime(1.0f).crossFade(0.05f);
  animator.addTransition(kHit, kIdle).atExitTime(1.0f).crossFade(0.15f);
}

}  // namespace rl::soldier_clips
