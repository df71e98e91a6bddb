#pragma once
// The launcher's rocket: it flies at 50 units/s to the point the player aimed at and, when
// what it was aimed at is a body, the ground or an enemy soldier, detonates there through
// its explosive charge. Whatever happens it is gone 2 s after launch.
#include "combat/LaunchedRocket.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;

class RocketMovementController : public Component, public LaunchedRocket {
 public:
  static constexpr float kSpeed = 50.0f;
  static constexpr float kLifeSeconds = 2.0f;
  static constexpr float kDetonationDamage = 5000.0f;

  Vec3 target{0.0f};          // the aimed point
  Ref<GameObject> target_object;  // what the weapon's ray struck

  bool detonated() const { return detonated_; }
  void aimAt(const Vec3& point, GameObject* struck) override;

  void Start() override;
  void Update() override;

 private:
  bool qualifies(const GameObject& hit) const;

  bool detonated_ = false;
};

}  // namespace rl
