#pragma once
// Damage to the player from what the enemies fire or throw: it lands only through a
// collider on the player's layers (11 and 20), on his lean collider or his body.
#include "platform/core/Math.h"

namespace rl {

class Collider;
class GameObject;

namespace player_hit {

inline constexpr int kBodyLayer = 11;
inline constexpr int kLeanLayer = 20;

bool onPlayersLayers(const GameObject& object);
// True when the collider's object is on the player's layers and the damage went to him.
bool damage(GameObject& struck, float amount, const Vec3& from);

}  // namespace player_hit
}  // namespace rl
