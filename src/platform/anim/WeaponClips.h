#pragma once
// Procedural state clips for a held weapon: the animated object is the weapon's root,
// posed relative to where it is held, with a child "Magazine" that drops out on reload and
// a child "DummyMag", the fresh magazine the hand brings up into the well.
#include "platform/anim/AnimationClip.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace rl {

class Animator;

namespace weapon_clips {

inline constexpr const char* kNeutral = "Neutral";  // lowered, at rest
inline constexpr const char* kReady = "Ready";      // raised to aim
inline constexpr const char* kFire = "Fire";        // one shot's kick
inline constexpr const char* kReload = "Reload";    // magazine out and back in
inline constexpr const char* kPull = "Pull";        // drawn and brought up
inline constexpr const char* kMelee = "Melee";      // a butt stroke forward

inline constexpr std::array<const char*, 6> kNames{kNeutral, kReady, kFire, kReload, kPull, kMelee};
inline constexpr const char* kMagazine = "Magazine";
inline constexpr const char* kDummyMagazine = "DummyMag";
// Sent to the weapon when the spent magazine has left it and the fresh one is in the hand,
// and again when the fresh one has gone home: the game swaps which of the two is shown.
inline constexpr const char* kMagazineOutEvent = "OnDummyMag";
inline constexpr const char* kMagazineInEvent = "OffDummyMag";

struct WeaponRest {
  Vec3 rootPosition{0.0f};                     // the ready pose, in the holder's space
  Vec3 magazinePosition{0.0f, -0.06f, 0.12f};  // where the magazine sits in the weapon
  float reloadSeconds = 2.0f;                  // the reload clip's length (the weapon's reload time)
  // The two magazines' paths below the animated object; an empty one leaves the reload
  // without a magazine (a tube-fed or shell-by-shell weapon: no tracks, no events).
  std::string magazinePath = kMagazine;
  std::string dummyMagazinePath = kDummyMagazine;
};

// The reload clip's moments as shares of its length: the spent magazine is out, and the
// fresh one is home.
inline constexpr float kMagazineOutAt = 0.3f;
inline constexpr float kMagazineInAt = 0.7f;

// Null for a name that is not one of kNames.
std::shared_ptr<AnimationClip> build(std::string_view name, const WeaponRest& rest = {});

// A state per clip (default Neutral). Each state is entered by the trigger of its own
// name from any state — Fire also from Fire, so every shot restarts the kick — and Fire,
// Reload, Pull and Melee return to Ready when their clip ends.
void addStates(Animator& animator, const WeaponRest& rest = {});

}  // namespace weapon_clips
}  // namespace rl
