#pragma once
// Damage the kit's own sources deal (blasts, arrows) to whatever can take it. The game's
// soldier damage component implements KitDamageTarget and applies the hit through its own
// ApplyDamage, as an explosion when `isExplosion` is set; the kit's props implement it too.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class Collider;
class GameObject;
class Rigidbody;

struct KitDamage {
  float damage = 0.0f;
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit vector from the source toward the target
  Vec3 sourcePosition{0.0f};         // the blast's centre, or where the arrow was loosed
  Ref<GameObject> attacker;          // who gets the credit; may be empty
  bool fromPlayer = false;           // the attacker is the player or something he holds
  bool isExplosion = false;
  Collider* collider = nullptr;  // the part that was struck (the nearest one for a blast)
  Rigidbody* body = nullptr;     // that part's body, if it has one
  float force = 0.0f;            // the push the source carries
};

class KitDamageTarget {
 public:
  virtual ~KitDamageTarget() = default;
  // One hit. A blast reaches the outermost target above each collider it catches (so a
  // soldier is hit once, through his root), an arrow the nearest (the part it struck).
  virtual void onKitDamage(const KitDamage& hit) = 0;
};

// The player, or anything under him (his weapon, a thrown grenade's thrower).
bool isPlayerObject(const GameObject* object);

}  // namespace rl
