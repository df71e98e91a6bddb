/*
 * Start() books kick_up() by message, which shoves the body upward once if it has a Rigidbody.
 * Contacts are handled apart from that, and each new one with the player draws its own damage.
 */
#include "enemies/bl_Attaker.h"

#include "enemies/PlayerHit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace rl {

void bl_Attaker::Start() {
  invoke(msg::enemies::kick_up, kKickDelay);
}

void bl_Attaker::kick_up() {
  if (auto* body = getComponent<Rigidbody>()) body->addForce({0.0f, kKickImpulse, 0.0f}, ForceMode::Impulse);
}

void bl_Attaker::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other || !other->compareTag("Player")) return;
  // Sorted first, so a DamageRange entered as 7, 2 still draws between 2 and 7.
  const float low = std::min(DamageRange.x, DamageRange.y), high = std::max(DamageRange.x, DamageRange.y);
  player_hit::damage(*other, Random::range(low, high), transform().position());
}

}  // namespace rl
