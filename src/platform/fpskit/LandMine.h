#pragma once
// A mine: it goes off with the kit's blast when it takes any damage or when a body (a
// soldier, the player, a thrown grenade) enters its trigger, once `armDelay` has passed
// since it was switched on. It explodes once and its object is then switched off. Put a
// trigger collider on the mine's own object for the tripwire, and a small solid one so
// shots can strike it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/KitBlast.h"
#include "platform/fpskit/KitDamage.h"
#include "platform/fpskit/Messages.h"

#include <cstdint>

namespace rl {

class Collider;
class GameObject;

class LandMine : public Component, public KitDamageTarget {
 public:
  BlastSettings blast{5.0f, 300.0f, 16.0f, 1.5f};
  float armDelay = 0.5f;
  float chainDelay = 0.1f;       // caught in another blast: goes off this much later
  uint32_t triggerLayers = ~0u;  // layers whose bodies set it off
  Ref<GameObject> attacker;      // whoever laid it, credited with the blast

  void ApplyDamage(float damage);
  void onKitDamage(const KitDamage& hit) override;
  void explode();
  bool exploded() const { return exploded_; }
  bool armed() const { return armedFor_ >= armDelay; }

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override { stepOn(other); }
  // A body already lying on it when it arms sets it off too.
  void OnTriggerStay(Collider& other) override { stepOn(other); }

  RL_MESSAGES(LandMine, {msg::fpskit::ApplyDamage, &LandMine::ApplyDamage})

 private:
  void setOff(bool fromBlast);
  void stepOn(Collider& other);
  float armedFor_ = 0.0f;
  float pendingIn_ = -1.0f;
  bool exploded_ = false;
};

}  // namespace rl
