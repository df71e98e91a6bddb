#pragma once
// The soldier's body-part rig: part names, where each sits below the soldier's root, and
// the rest pose the procedural clips are keyed around. Scenes hang meshes, colliders and
// ragdoll bodies on these parts.
//   Pelvis → Spine → Chest → Head / UpperArm_L → LowerArm_L / UpperArm_R → LowerArm_R
//   Pelvis → UpperLeg_L → LowerLeg_L / UpperLeg_R → LowerLeg_R
#include "platform/core/Math.h"

#include <array>
#include <string_view>

namespace rl {

class Runtime;
class Transform;

namespace soldier_rig {

inline constexpr std::string_view kPelvis = "Pelvis";
inline constexpr std::string_view kSpine = "Spine";
inline constexpr std::string_view kChest = "Chest";
inline constexpr std::string_view kHead = "Head";
inline constexpr std::string_view kUpperArmL = "UpperArm_L";
inline constexpr std::string_view kUpperArmR = "UpperArm_R";
inline constexpr std::string_view kLowerArmL = "LowerArm_L";
inline constexpr std::string_view kLowerArmR = "LowerArm_R";
inline constexpr std::string_view kUpperLegL = "UpperLeg_L";
inline constexpr std::string_view kUpperLegR = "UpperLeg_R";
inline constexpr std::string_view kLowerLegL = "LowerLeg_L";
inline constexpr std::string_view kLowerLegR = "LowerLeg_R";

struct Part {
  std::string_view name;
  std::string_view path;    // below the soldier's root, as clips address it
  std::string_view parent;  // empty: the root
  Vec3 restPosition;        // local, metres
};

// Parents come before their children.
inline constexpr std::array<Part, 12> kParts{{
    {kPelvis, "Pelvis", "", {0.0f, 1.0f, 0.0f}},
    {kSpine, "Pelvis/Spine", kPelvis, {0.0f, 0.1f, 0.0f}},
    {kChest, "Pelvis/Spine/Chest", kSpine, {0.0f, 0.25f, 0.0f}},
    {kHead, "Pelvis/Spine/Chest/Head", kChest, {0.0f, 0.3f, 0.0f}},
    {kUpperArmL, "Pelvis/Spine/Chest/UpperArm_L", kChest, {-0.22f, 0.2f, 0.0f}},
    {kLowerArmL, "Pelvis/Spine/Chest/UpperArm_L/LowerArm_L", kUpperArmL, {0.0f, -0.3f, 0.0f}},
    {kUpperArmR, "Pelvis/Spine/Chest/UpperArm_R", kChest, {0.22f, 0.2f, 0.0f}},
    {kLowerArmR, "Pelvis/Spine/Chest/UpperArm_R/LowerArm_R", kUpperArmR, {0.0f, -0.3f, 0.0f}},
    {kUpperLegL, "Pelvis/UpperLeg_L", kPelvis, {-0.1f, -0.05f, 0.0f}},
    {kLowerLegL, "Pelvis/UpperLeg_L/LowerLeg_L", kUpperLegL, {0.0f, -0.45f, 0.0f}},
    {kUpperLegR, "Pelvis/UpperLeg_R", kPelvis, {0.1f, -0.05f, 0.0f}},
    {kLowerLegR, "Pelvis/UpperLeg_R/LowerLeg_R", kUpperLegR, {0.0f, -0.45f, 0.0f}},
}};

// The part's path below the root; empty for a name that is not a part.
std::string_view pathOf(std::string_view partName);
const Part* findPart(std::string_view partName);

// Creates the parts that are missing under `root`, at their rest pose. Returns how many
// were created (0 when the rig was complete).
int build(Runtime& runtime, Transform& root);

}  // namespace soldier_rig
}  // namespace rl
