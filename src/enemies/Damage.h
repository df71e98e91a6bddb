#pragma once
// A projectile's damage: on contact it hurts what it struck (the player through his
// colliders on layers 11 and 20, anything else through its DamageManager), makes an
// enemy helicopter it strikes explode, and goes, blowing up first when it is explosive.
// One that doesn't act on contact goes off by its fuse. A rocket that reaches its point
// shows its explosion there.
#include "enemies/DamageBase.h"
#include "enemies/Messages.h"
#include "platform/core/Math.h"

namespace rl {

class Damage : public DamageBase {
 public:
  bool Explosive = false;
  float ExplosionRadius = 20.0f;
  float ExplosionForce = 1000.0f;
  bool HitedActive = true;
  float TimeActive = 0.0f;
  float timetemp = 0.0f;

  // What the projectile ran into (its mover reports every contact on its way).
  void onContact(GameObject& other);
  void show_explosion();
  bool activated() const { return activated_; }

  void Start() override;
  void Update() override;

  RL_MESSAGES(Damage, {msg::enemies::show_explosion, &Damage::show_explosion})

 private:
  void activate();
  void hurt(GameObject& victim, const Vec3& from);

  bool activated_ = false;
};

}  // namespace rl
