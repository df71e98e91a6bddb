#pragma once
// A loosed arrow on a rigid body without colliders of its own: it turns along its flight
// and, each physics step, looks ahead along the distance it is about to travel, so even a
// fast arrow can't pass through a thin target. What it meets it sticks into (parented, so
// it rides along with a moving target) and damages — the nearest KitDamageTarget above the
// struck collider, else a PlayerBody — and it gives a loose body a push. It goes back to
// its pool after `maxFlightTime` in the air or `stuckLifetime` in a target.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace rl {

class GameObject;
class MeshRenderer;
struct RaycastHit;

class ArrowProjectile : public Component {
 public:
  float damage = 40.0f;        // of every hit
  float damageAddAmt = 30.0f;  // the most a full draw adds; the weapon hands over a share
  float pushForce = 3.0f;      // impulse given to a loose body it strikes, at full draw
  float tipOffset = 0.4f;      // the tip is this far ahead of the object's origin
  float penetration = 0.12f;   // how deep the tip goes in
  float maxFlightTime = 10.0f;
  float stuckLifetime = 30.0f;
  // Everything but the ignore-ray layer and the player's own colliders.
  uint32_t hitMask = ~((1u << 2) | (1u << 11) | (1u << 20));

  // The weapon's set-up after the launch: damage bonus (the arrow's own bonus times the
  // draw), velocity factor (the draw, 0 to 1), the pool entry, and seconds to stay hidden
  // so it doesn't flash up against the camera's near plane.
  void initialise(float damageBonus, float velocityFactor, int poolIndex, float visibilityDelay,
                  GameObject* shooter = nullptr);
  // A stuck arrow comes loose: a falling physics object tagged "Usable" (a dead soldier's
  // arrows, for instance). Does nothing in flight.
  void release();

  float damageBonus = 0.0f;
  float velocityFactor = 1.0f;
  int poolIndex = -1;
  float visibilityDelay = 0.0f;
  Ref<GameObject> shooter;

  bool flying() const { return state_ == State::Flying; }
  bool stuck() const { return state_ == State::Stuck; }
  Ref<GameObject> stuckIn() const { return stuckIn_; }
  // Damage dealt by the hit (0 before it, or when what it struck takes none).
  float damageDealt() const { return damageDealt_; }
  bool visible() const { return visible_; }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  enum class State { Flying, Stuck, Loose };
  void stickInto(const RaycastHit& hit, const Vec3& direction);
  void showRenderers(bool show);

  State state_ = State::Flying;
  Ref<GameObject> stuckIn_;
  std::vector<Ref<MeshRenderer>> renderers_;
  Vec3 launchPosition_{0.0f};
  float age_ = 0.0f;
  float damageDealt_ = 0.0f;
  bool visible_ = true;
};

}  // namespace rl
