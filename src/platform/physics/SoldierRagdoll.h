#pragma once
// Builds a humanoid soldier's ragdoll under a root object standing on its feet: part
// objects named by body part (also the hit zones), their capsules and boxes, kinematic
// bodies and the joints between them. The root gets the Ragdoll component.
#include "platform/core/GameObject.h"

#include <array>
#include <string_view>

namespace rl {

class Ragdoll;

namespace soldier {
inline constexpr std::string_view kPelvis = "pelvis";
inline constexpr std::string_view kSpine = "spine";
inline constexpr std::string_view kHead = "head";
inline constexpr std::string_view kUpperArmLeft = "upperArm.L";
inline constexpr std::string_view kLowerArmLeft = "lowerArm.L";
inline constexpr std::string_view kUpperArmRight = "upperArm.R";
inline constexpr std::string_view kLowerArmRight = "lowerArm.R";
inline constexpr std::string_view kUpperLegLeft = "upperLeg.L";
inline constexpr std::string_view kLowerLegLeft = "lowerLeg.L";
inline constexpr std::string_view kUpperLegRight = "upperLeg.R";
inline constexpr std::string_view kLowerLegRight = "lowerLeg.R";
inline constexpr std::array<std::string_view, 11> kParts = {
    kPelvis,        kSpine,        kHead,         kUpperArmLeft,  kLowerArmLeft, kUpperArmRight,
    kLowerArmRight, kUpperLegLeft, kLowerLegLeft, kUpperLegRight, kLowerLegRight};
}  // namespace soldier

// `height` in metres from the soles to the top of the head; `mass` is the whole body's.
// Odd values (not positive, not finite) are logged and replaced by 1.8 m and 80 kg.
Ragdoll& buildSoldierRagdoll(GameObject& root, float height = 1.8f, float mass = 80.0f);

}  // namespace rl
