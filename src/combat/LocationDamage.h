#pragma once
// One body part's hit zone (head, chest, a limb), on the part's collider. The player's
// hits are scaled by the part's multiplier; a kill through the head counts a head shot
// once, shows the banner and plays the head-shot ping. Everything else passes unscaled
// to the soldier's CharacterDamage.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>

namespace rl {

class AudioClip;
class GameObject;
class NpcAgent;
class Rigidbody;
class Transform;

class LocationDamage : public Component {
 public:
  Ref<NpcAgent> AIComponent;
  float damageMultiplier = 1.0f;
  float damageForce = 2.75f;
  std::shared_ptr<AudioClip> headShot;  // set on the head only: marks it as the head
  bool headShotState = false;
  float sloMoKillChance = 0.0f;
  float sloMoTime = 0.9f;
  Ref<Transform> myTransform;
  Ref<Rigidbody> thisRigidBody;

  void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                   Ref<GameObject> attacker, bool isPlayer, bool isExplosion);

  void OnEnable() override;

 private:
  void countHeadShot();
};

}  // namespace rl
