/*
 * Decides whether a struck object belongs to the player and passes the damage to one receiver.
 */
#include "enemies/PlayerHit.h"

#include "platform/core/GameObject.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerLeanCollider.h"

namespace rl::player_hit {

bool onPlayersLayers(const GameObject& object) {
  return object.layer() == kBodyLayer || object.layer() == kLeanLayer;
}

bool damage(GameObject& struck, float amount, const Vec3& from) {
  if (!onPlayersLayers(struck)) return false;
  // The lean collider must sit on the struck object itself and takes precedence; the body may be
  // on a parent.
  if (auto* lean = struck.getComponent<PlayerLeanCollider>()) {
    lean->ApplyDamage(amount, from);
    return true;
  }
  if (auto* body = struck.getComponentInParent<PlayerBody>()) {
    body->ApplyDamage(amount, from);
    return true;
  }
  return false;
}

}  // namespace rl::player_hit
