#pragma once
// The kit's blast, shared by grenades, barrels, mines and explosive charges: everything
// within the radius takes damage falling off linearly from the centre to nothing at the
// edge, each target once however many colliders it has; loose bodies are thrown outwards.
// Targets are the player's PlayerBody and any component implementing KitDamageTarget
// (the soldiers, the kit's props).
#include "platform/core/Math.h"

namespace rl {

class GameObject;
class Runtime;

struct BlastSettings {
  float radius = 7.0f;
  float damage = 200.0f;         // at the centre
  float force = 12.0f;           // impulse at the centre, N·s
  float upwardsModifier = 1.0f;  // the push reads as coming from this far below, so it lifts
};

struct BlastResult {
  int targets = 0;  // targets that took damage
  int bodies = 0;   // rigid bodies pushed
};

// `attacker` gets the credit (may be null); `source` (the exploding object, may be null)
// and everything under it is left out. Bad numbers are logged and do nothing.
BlastResult applyBlast(Runtime& runtime, const Vec3& centre, float radius, float damage,
                       float force, GameObject* attacker, const GameObject* source = nullptr,
                       float upwardsModifier = 1.0f);
// The explosion as the world sees it: ImpactEffects' explosion (when the scene has one)
// and the blast.
BlastResult detonate(Runtime& runtime, const Vec3& centre, const BlastSettings& settings,
                     GameObject* attacker, const GameObject* source);
// True while a blast hands out its damage. Explosives damaged then go off a moment later
// rather than inside it, so chains run as a sequence and never recurse.
bool insideBlast();

}  // namespace rl

namespace rl {

// Damage a prop can take: a finite amount above zero. Anything else is logged (when it
// isn't simply zero) and ignored.
bool usableDamage(float damage, const char* who);

}  // namespace rl
