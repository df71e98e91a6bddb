/*
 * Builds a held weapon's motion as keyed clips and wires them into an Animator. Root poses are
 * written as offsets from the ready position, so one set of numbers serves any rest position. The
 * reload also moves up to two magazine children and sends events that mark when the visible
 * magazine should change. Setup adds the states first, then gives each a trigger and the one-shot
 * ones a way back to ready.
 */
#include "platform/anim/WeaponClips.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

#include <cmath>
#include <initializer_list>

namespace rl::weapon_clips {

namespace {

struct Pose {
  float t;
  Vec3 offset;  // from the ready position, metres
  Vec3 euler;   // degrees: positive pitch dips the muzzle
};

// The empty path addresses the animated object itself. Only the position is relative to the rest;
// the angles are keyed as given.
void key(AnimationClip& c, const WeaponRest& rest, std::initializer_list<Pose> poses) {
  for (const Pose& p : poses) c.position("", p.t, rest.rootPosition + p.offset).rotation("", p.t, p.euler);
}

// Its time of 0 is a placeholder: at() copies the pose to the moment wanted.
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
    // Tilted to the side, the spent magazine drops away; the hand brings a fresh one up
    // from below and seats it; the weapon comes back. Keys are shares of the clip, so a
    // slow reload plays the same motion over the weapon's whole reload time.
    const float len = std::isfinite(rest.reloadSeconds) && rest.reloadSeconds > 0.2f ? rest.reloadSeconds : 2.0f;
    c = make(kReload, len, false);
    // Turns a share of the clip into seconds: with a 2 s reload, t(0.3) is 0.6 s.
    auto t = [len](float share) { return share * len; };
    // Raised and rolled over so the magazine well comes into view.
    const Pose tilted{0.0f, Vec3(-0.10f, 0.12f, -0.06f), Vec3(-8.0f, -25.0f, -40.0f)};
    // The tilt is held from 15% to 75% of the clip, which spans the whole magazine movement (17.5%
    // to 70%).
    key(*c, rest, {{0.0f, Vec3(0.0f), Vec3(0.0f)}, at(t(0.15f), tilted), at(t(0.75f), tilted),
                   {len, Vec3(0.0f), Vec3(0.0f)}});
    // Without a magazine path the weapon still tilts, but the fresh magazine and both events are
    // skipped too.
    if (!rest.magazinePath.empty()) {
      const std::string& mag = rest.magazinePath;
      const Vec3 home = rest.magazinePosition;
      const Vec3 out = home + Vec3(0.0f, -0.25f, 0.0f);
      c->position(mag, 0.0f, home).position(mag, t(0.175f), home);
      // The spent magazine waits 0.25 m below the well until 55%, then travels home along with the
      // fresh one, so both sit in the same place at 70%.
      c->position(mag, t(kMagazineOutAt), out).position(mag, t(0.55f), out);
      c->position(mag, t(kMagazineInAt), home).position(mag, len, home);
      if (!rest.dummyMagazinePath.empty()) {
        const std::string& fresh = rest.dummyMagazinePath;
        const Vec3 hand = home + Vec3(-0.06f, -0.22f, -0.05f);
        // The fresh magazine stays at the hand until the out event, passes 0.08 m under the well
        // at 55% and is seated at 70%.
        c->position(fresh, 0.0f, hand).position(fresh, t(kMagazineOutAt), hand);
        c->position(fresh, t(0.55f), home + Vec3(0.0f, -0.08f, 0.0f));
        c->position(fresh, t(kMagazineInAt), home).position(fresh, len, home);
      }
      // Events share their times with the position keys, so a swap falls exactly where a magazine
      // is fully out or home; keep the two together.
      c->event(t(kMagazineOutAt), kMagazineOutEvent);
      c->event(t(kMagazineInAt), kMagazineInEvent);
    }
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
    // Fire blends in over 0.02 s because its kick peaks at 0.03 s; the usual 0.12 s would outlast
    // most of the 0.15 s clip.
    animator.addAnyStateTransition(name).onTrigger(name).crossFade(n == kFire ? 0.02f : 0.12f).toSelf(n == kFire);
    // Neutral and Ready loop, so they hold until a trigger moves the weapon on.
    if (n != kNeutral && n != kReady) animator.addTransition(name, kReady).atExitTime(1.0f).crossFade(0.1f);
  }
}

}  // namespace rl::weapon_clips
