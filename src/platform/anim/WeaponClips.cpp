#include "platform/anim/WeaponClips.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

#include <initializer_list>

namespace rl::weapon_clips {

namespace {

struct Pose {
  float t;
  Vec3 offset;  // from the ready position, metres
  Vec3 euler;   // degrees: positive pitch dips the muzzle
};

void key(AnimationClip& c, const WeaponRest& rest, std::initializer_list<Pose> poses) {
  for (const Pose& p : poses) c.position("", p.t, rest.rootPosition + p.offset).rotation("", p.t, p.euler);
}

const Pose kLowered{0.0f, Vec3(0.0f, -0.08f, -0.05f), Vec3(25.0f, -10.0f, 0.0f)};

Pose at(float t, Pose p) {
  p.t = t;
  return p;
}

}  // namespace

std::shared_ptr<AnimationClip> build(std::string_view name, const WeaponRest& rest) {
  auto make = [](const char* n, float length, bool loop) {
    return std::make_shared<AnimationClip>(n, length, loop, KeyInterpolation::Smooth);
  };
  std::shared_ptr<AnimationClip> c;
  if (name == kNeutral) {
    c = make(kNeutral, 3.0f, true);
    key(*c, rest, {at(0.0f, kLowered), {1.5f, kLowered.offset + Vec3(0.0f, -0.004f, 0.0f), kLowered.euler},
                   at(3.0f, kLowered)});
  } else if (name == kReady) {
    c = make(kReady, 2.0f, true);
    key(*c, rest, {{0.0f, Vec3(0.0f), Vec3(0.0f)}, {1.0f, Vec3(0.0f, -0.002f, 0.0f), Vec3(0.3f, 0.0f, 0.0f)},
                   {2.0f, Vec3(0.0f), Vec3(0.0f)}});
  } else if (name == kFire) {
    c = make(kFire, 0.15f, false);
    key(*c, rest, {{0.0f, Vec3(0.0f), Vec3(0.0f)}, {0.03f, Vec3(0.0f, 0.005f, -0.04f), Vec3(-4.0f, 0.5f, 0.0f)},
                   {0.15f, Vec3(0.0f), Vec3(0.0f)}});
  } else if (name == kReload) {
    c = make(kReload, 2.0f, false);
    key(*c, rest, {{0.0f, Vec3(0.0f), Vec3(0.0f)}, {0.3f, Vec3(0.02f, -0.04f, 0.0f), Vec3(10.0f, 0.0f, 20.0f)},
                   {1.5f, Vec3(0.02f, -0.04f, 0.0f), Vec3(10.0f, 0.0f, 20.0f)}, {2.0f, Vec3(0.0f), Vec3(0.0f)}});
    Vec3 out = rest.magazinePosition + Vec3(0.0f, -0.25f, 0.0f);
    c->position(kMagazine, 0.0f, rest.magazinePosition).position(kMagazine, 0.35f, rest.magazinePosition);
    c->position(kMagazine, 0.6f, out).position(kMagazine, 1.1f, out);
    c->position(kMagazine, 1.4f, rest.magazinePosition).position(kMagazine, 2.0f, rest.magazinePosition);
    c->event(0.6f, kMagazineOutEvent);
  } else if (name == kPull) {
    c = make(kPull, 0.5f, false);
    key(*c, rest, {{0.0f, Vec3(0.0f, -0.2f, -0.1f), Vec3(40.0f, -15.0f, 0.0f)}, {0.5f, Vec3(0.0f), Vec3(0.0f)}});
  } else if (name == kMelee) {
    c = make(kMelee, 0.5f, false);
    key(*c, rest, {{0.0f, Vec3(0.0f), Vec3(0.0f)}, {0.15f, Vec3(0.03f, 0.02f, 0.15f), Vec3(-5.0f, -15.0f, -10.0f)},
                   {0.5f, Vec3(0.0f), Vec3(0.0f)}});
  } else {
    log::warn("weapon clips: no clip named '{}'", name);
  }
  return c;
}

void addStates(Animator& animator, const WeaponRest& rest) {
  for (const char* name : kNames) animator.addState(name, build(name, rest));
  animator.setDefaultState(kNeutral);
  for (const char* name : kNames) {
    std::string_view n(name);
    animator.addAnyStateTransition(name).onTrigger(name).crossFade(n == kFire ? 0.02f : 0.12f).toSelf(n == kFire);
    if (n != kNeutral && n != kReady) animator.addTransition(name, kReady).atExitTime(1.0f).crossFade(0.1f);
  }
}

}  // namespace rl::weapon_clips
