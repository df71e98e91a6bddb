#pragma once
// A barrel that explodes with the kit's blast when its hit points run out. A barrel caught
// in another blast goes off `chainDelay` later, so a row of them bursts one after the
// other; each explodes once. Afterwards its object is switched off.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/KitBlast.h"
#include "platform/fpskit/KitDamage.h"
#include "platform/fpskit/Messages.h"

namespace rl {

class GameObject;

class ExplosiveProp : public Component, public KitDamageTarget {
 public:
  float hitPoints = 20.0f;
  BlastSettings blast{8.0f, 250.0f, 14.0f, 1.0f};
  float chainDelay = 0.15f;
  // Credited with the blast. A direct hit (ApplyDamage) comes from the player's weapon, so
  // then the player is; a blast hands on its own attacker.
  Ref<GameObject> attacker;

  void ApplyDamage(float damage);
  void onKitDamage(const KitDamage& hit) override;
  // Goes off now (once).
  void explode();
  bool exploded() const { return exploded_; }
  bool pending() const { return pendingIn_ >= 0.0f; }

  void Update() override;

  RL_MESSAGES(ExplosiveProp, {msg::fpskit::ApplyDamage, &ExplosiveProp::ApplyDamage})

 private:
  void takeDamage(float damage, bool fromBlast);
  float pendingIn_ = -1.0f;
  bool exploded_ = false;
};

}  // namespace rl
