#pragma once
// An explosive fitted to something else (a launcher rocket, a demolition charge): it goes
// off with the kit's blast, damage and effects when one hit of at least
// `detonationThreshold` strikes it — the rocket damages its own charge by 5000 on impact,
// while stray rounds do nothing. It goes off once; what carries it decides what happens to
// the carrier.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/KitBlast.h"
#include "platform/fpskit/KitDamage.h"
#include "platform/fpskit/Messages.h"

#include <functional>
#include <vector>

namespace rl {

class GameObject;

class ExplosiveCharge : public Component, public KitDamageTarget {
 public:
  float detonationThreshold = 1000.0f;
  BlastSettings blast{9.0f, 400.0f, 18.0f, 1.0f};
  Ref<GameObject> attacker;  // credited with the blast (the player, for his rocket)
  // Called once, right after the blast.
  std::vector<std::function<void()>> onDetonate;

  void ApplyDamage(float damage);
  void onKitDamage(const KitDamage& hit) override;
  void detonate();
  bool detonated() const { return detonated_; }

  void Update() override;

  RL_MESSAGES(ExplosiveCharge, {msg::fpskit::ApplyDamage, &ExplosiveCharge::ApplyDamage})

 private:
  bool pending_ = false;
  bool detonated_ = false;
};

}  // namespace rl
