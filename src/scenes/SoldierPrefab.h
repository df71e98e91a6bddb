#pragma once
// The soldier: a rig of body parts that carry his figure (SoldierFigure), his hit
// zones (a collider and a LocationDamage each, layer 13, tag "Flesh") and his ragdoll
// (kinematic bodies joined at the joints), a rifle in his right hand, the procedural clips
// on an animator, the kit's NpcAgent, NpcShooter and NavAgent, and his CharacterDamage
// (100 hit points, a ragdoll death that drops the rifle, pops the helmet and clears the
// body away after a while). Registered as the prefab "soldier".
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"
#include "scenes/SoldierFigure.h"

#include <string>

namespace rl {

class GameObject;
class Runtime;

enum class SoldierSide { Enemy, Ally };

inline constexpr const char* kSoldierPrefab = "soldier";
inline constexpr const char* kAllySoldierPrefab = "soldier_ally";
inline constexpr int kSoldierLayer = 13;
// Where the death replay's flight ends, in the soldier's own space (he faces +z).
inline constexpr Vec3 kDeathCamViewPoint{1.0f, 2.2f, 4.5f};
// The rifle a dead soldier lets fall (registered with the soldiers, or by the first one built).
inline constexpr const char* kDroppedRiflePrefab = "soldier_rifle_dropped";

// One of a few uniforms of a side; the variant wraps around (a negative one is drawn at random).
// An enemy built without a variant wears the uniform of the place switched on
// (enemyLookFor), or a random one where no place is.
SoldierLook soldierLook(SoldierSide side, int variant = -1);
int soldierLookCount(SoldierSide side);
// The enemy's uniform for an environment label; -1 for a label it doesn't know.
int enemyLookFor(const std::string& place);

// Builds the soldier under `root`, which stands on its soles and faces +z.
void buildSoldier(GameObject& root, SoldierSide side = SoldierSide::Enemy, int variant = -1);

// "soldier" (enemy, faction 1) and "soldier_ally" (faction 0).
void registerSoldierPrefabs(Runtime& runtime);

}  // namespace rl
