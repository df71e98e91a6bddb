#pragma once
// Procedural clips for the first-person camera node: small rotations and offsets that
// sell a reload, a weapon switch or a melee swing. The node rests at its parent's origin.
#include "platform/anim/AnimationClip.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace rl {

class Animator;

namespace camera_clips {

inline constexpr const char* kIdle = "CamIdle";
inline constexpr const char* kReloadAK47 = "CamReloadAK47";
inline constexpr const char* kReloadMP5 = "CamReloadMP5";
inline constexpr const char* kReloadPistol = "CamReloadPistol";
inline constexpr const char* kReloadSingle = "CamReloadSingle";
inline constexpr const char* kSwitch = "CamSwitch";
inline constexpr const char* kMeleeSwingLeft = "CamMeleeSwingLeft";
inline constexpr const char* kMeleeSwingRight = "CamMeleeSwingRight";

inline constexpr std::array<const char*, 8> kNames{kIdle,         kReloadAK47, kReloadMP5,      kReloadPistol,
                                                   kReloadSingle, kSwitch,     kMeleeSwingLeft, kMeleeSwingRight};

// The clip of that name for the node at `nodePath` below the animator ("" = the
// animator's own object); null for a name that is not one of kNames.
std::shared_ptr<AnimationClip> build(std::string_view name, const std::string& nodePath = "");

// One state per clip, named as the clip; CamIdle is the default and every other state
// returns to it when its clip ends. The game starts them with Animator::play.
void addStates(Animator& animator, const std::string& nodePath = "");

}  // namespace camera_clips
}  // namespace rl
