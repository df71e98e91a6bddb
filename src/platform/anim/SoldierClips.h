#pragma once
// Procedural clips for the soldier rig (SoldierRig.h). Angles are local Euler degrees
// around each part's rest pose: negative pitch swings a hanging limb forward.
#include "platform/anim/AnimationClip.h"

#include <memory>

namespace rl {

class Animator;

namespace soldier_clips {

inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kAim = "Aim";
inline constexpr const char* kFire = "Fire";
inline constexpr const char* kWalk = "Walk";
inline constexpr const char* kHit = "Hit";

std::shared_ptr<AnimationClip> idle();   // breathing and a slow sway, looping
std::shared_ptr<AnimationClip> aim();    // rifle raised to the shoulder, looping
std::shared_ptr<AnimationClip> fire();   // one shot's recoil, back to the aim pose
std::shared_ptr<AnimationClip> walk();   // one stride cycle, looping
std::shared_ptr<AnimationClip> hit();    // a flinch, back to standing

// States Idle (default), Aim, Walk, Fire and Hit, each entered by the trigger of its
// own name from any state; Fire returns to Aim and Hit to Idle when they end.
void addStates(Animator& animator);

}  // namespace soldier_clips
}  // namespace rl
