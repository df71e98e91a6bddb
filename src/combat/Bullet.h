#pragma once
// The golden bullet of the bullet camera: launched at the last sniper target's hit point,
// it flies straight there spinning, and on arrival (or on touching his flesh on the way)
// plays the impact, makes the struck part heavy for the fall and kills him through his
// CharacterDamage. While one exists every weapon holds its fire and its reload.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>

namespace rl {

class AudioClip;
class AudioSource;
class CharacterDamage;
class GameObject;
class Transform;

class Bullet : public Component {
 public:
  static inline bool is_golden_bullet = false;

  static constexpr float kSpinDegreesPerSecond = 1200.0f;
  static constexpr float kArrivalDistance = 0.1f;
  static constexpr float kDeliveredSpeed = 2.0f;
  static constexpr float kStruckBodyMass = 100.0f;
  // Counted double by CharacterDamage: more than any soldier's hit points.
  static constexpr float kDamage = 100.0f;
  static constexpr float kMeshHideDelay = 0.2f;
  // A launch speed that isn't a positive number flies at this instead, so the bullet
  // still gets there.
  static constexpr float kFallbackSpeed = 180.0f;

  float shootingForce = 0.0f;  // units a second of game time
  Vec3 direction{0.0f};
  Ref<Transform> hitTransform;
  Vec3 hitPoint{0.0f};
  bool isEnemyShot = false;  // the damage is delivered
  Ref<GameObject> bullet_mesh;
  Ref<Transform> visualTransform;
  std::shared_ptr<AudioClip> death;
  Ref<AudioSource> audioChannel;  // found on the bullet's object when unset

  // Set by the bullet camera when it takes the bullet over; its finish clears the bullet
  // away. A bullet left to itself goes this long (game time) after it reached its point,
  // or else the weapons would stay locked.
  bool heldByCamera = false;
  float unheldLifetime = 1.0f;

  void Launch(float shootingForce, Ref<Transform> hitTransform, const Vec3& hitPoint);
  float GetBulletSpeed() const { return shootingForce; }
  void SetBulletSpeed(int speed) { shootingForce = static_cast<float>(speed); }
  Transform* GetHitEnemyTransform() const { return hitTransform.get(); }
  // The bullet stands at its point or has delivered.
  bool arrived() const { return arrived_; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDisable() override;

 private:
  void move(float dt);
  void arrivalTest();
  void strike(CharacterDamage& soldier);
  void playImpact();
  void reachedPoint();
  Sequence hideMeshLater();

  bool arrived_ = false;
  bool cleanupQueued_ = false;
};

}  // namespace rl
