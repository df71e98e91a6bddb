#pragma once
// A vehicle weapon's bullet or rocket: it flies at 150 units/s to the fixed point it was
// given, telling its Damage what it runs into on the way. A rocket that arrives shows its
// explosion there (and now and then shakes the player's view). Whatever happens it is
// gone 10 s after it left; one with no point to fly to never moves.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;

class enemy_bullet_mover : public Component {
 public:
  static constexpr float kSpeed = 150.0f;
  static constexpr float kLifeSeconds = 10.0f;

  Vec3 target{0.0f};
  bool is_rocket = false;
  Ref<GameObject> player;

  void Start() override;
  void Update() override;

 private:
  void arrive();
  bool arrived_ = false;
};

}  // namespace rl
