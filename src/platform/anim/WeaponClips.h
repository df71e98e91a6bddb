#pragma once
// Procedural state clips for a held weapon: the animated object is the weapon's root,
// posed relative to where it is held, with a child "Magazine" that drops out on reload.
#include "platform/anim/AnimationClip.h"

#include <array>
#include <memory>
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
// Sent to the weapon when the magazine leaves it, so the game can drop a spent one.
inline constexpr const char* kMagazineOutEvent = "OnDummyMag";

struct WeaponRest {
  Vec3 rootPosition{0.0f};                     // the ready pose, in the holder's space
  Vec3 magazinePosition{0.0f, -0.06f, 0.12f};  // where the magazine sits in the weapon
};

// Null for a name that is not one of kNames.
std::shared_ptr<AnimationClip> build(std::string_view name, const WeaponRest& rest = {});

// A state per clip (default Neutral). Each state is entered by the trigger of its own
// name from any state — Fire also from Fire, so every shot restarts the kick — and Fire,
// Reload, Pull and Melee return to Ready when their clip ends.
void addStates(Animator& animator, const WeaponRest& rest = {});

}  // namespace weapon_clips
}  // namespace rl
