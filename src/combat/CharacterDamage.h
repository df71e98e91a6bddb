#pragma once
// A soldier's hit points and his death, on the soldier's root (enemy or companion). Hits
// come from the player's weapons through the body parts' LocationDamage, from the golden
// bullet, from the air strike (DieWithAirStrike) and from the kit's blasts and arrows. A
// dying soldier falls as a ragdoll and reports to the wave system, which counts the kill.
#include "combat/BattleReports.h"
#include "combat/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/KitDamage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class AudioClip;
class BodyRemover;
class GameObject;
class Material;
class MeshRenderer;
class NpcAgent;
class PlayerBody;
class Rigidbody;
class Transform;

// What a back-stab asks of the player's weapon: whether he holds a blade right now or an
// off-hand melee stroke is under way. The player's active weapon component implements it.
class MeleeWeaponState {
 public:
  virtual ~MeleeWeaponState() = default;
  virtual bool meleeInHand() const = 0;
};

class CharacterDamage : public Component, public KitDamageTarget {
 public:
  // Frames a respawned team-deathmatch enemy blinks before he can be hurt (the counter
  // runs 1..kBlinkFrames; the frame after, the protection ends).
  static constexpr int kBlinkFrames = 301;

  float hitPoints = 100.0f;
  float initialHitPoints = 100.0f;
  bool CanGetDamage = true;
  bool CanBlink = false;
  int Counter = 0;
  // Our soldier is drawn by several renderers, one per body part: the blink swaps them
  // all. MyOriginalMat is parallel to MyMesh (each renderer's own material).
  std::vector<Ref<MeshRenderer>> MyMesh;
  std::vector<std::shared_ptr<Material>> MyOriginalMat;
  std::shared_ptr<Material> MyBlinkingMat;
  bool IsCompanion = false;
  // A vehicle's rider is no soldier of the waves' count: his death is not reported.
  bool countedByWaves = true;
  Ref<NpcAgent> AIComponent;
  InterfaceRef<BattleReports> WaveSystemScript;  // the wave system, found by its tag
  std::vector<Ref<Rigidbody>> bodies;
  bool ragdollActive = false;
  bool ragdollState = false;
  Vec3 attackerPos2{0.0f};
  Vec3 attackDir2{0.0f};
  bool explosionCheck = false;
  std::shared_ptr<AudioClip> dieSound;
  Ref<GameObject> DeathParticle;
  std::vector<std::function<void()>> onDie;
  std::string deadReplacement;  // prefab name
  Ref<GameObject> dead;
  bool removeBody = false;
  float bodyStayTime = 5.0f;
  Ref<BodyRemover> RemoveBodyComponent;
  bool notParent = false;
  std::string gunItem;  // prefab name of the gun he drops
  Ref<GameObject> gunObj;
  Ref<GameObject> gunInst;
  Vec3 gunItemRotation{0.0f, 180.0f, 180.0f};
  float gunStayTime = -1.0f;
  float sloMoDeathChance = 0.0f;
  float sloMoDeathTime = 0.9f;
  bool sloMoBackstab = true;
  float sloMoBackstabTime = 0.9f;
  uint32_t raymask = 1u << 13;
  Ref<Rigidbody> MyHead;
  std::string explosion_prefeb;  // prefab name
  Ref<Transform> myTransform;

  // One hit. `attacker` may be empty; `hitBody` is the part struck (pushed at death);
  // `bodyForce` is accepted for the callers' sake and not used.
  void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                   Ref<GameObject> attacker, bool isPlayer, bool isExplosion, Rigidbody* hitBody,
                   float bodyForce);
  // Killed by an air-strike missile whatever his hit points.
  void DieWithAirStrike();
  // The ragdoll death, the one that is reported.
  void RagDollDie(Rigidbody* hitBody);
  // The death of a soldier with no ragdoll: a dead copy takes his place; nothing reported.
  void Die();

  bool isDead() const { return hitPoints <= 0.0f; }

  void onKitDamage(const KitDamage& hit) override;

  void OnEnable() override;
  void Update() override;

  RL_MESSAGES(CharacterDamage, {msg::combat::DieWithAirStrike, &CharacterDamage::DieWithAirStrike},
              {msg::combat::Die, &CharacterDamage::Die})

 private:
  void react(bool isPlayer, bool isExplosion, GameObject* attacker);
  bool backStab(bool isPlayer, bool isExplosion) const;
  void blinkStep();
  void showMaterial(bool blinking);
  void switchBodies(bool ragdoll);
  void dropGun();
  void raiseOnDie();
  void slowMotion(float seconds) const;
  void reportDeath();
  int liveBodyCount() const;
  GameObject* player() const;
  PlayerBody* playerBody() const;
  Sequence deathEndSequence();
  Sequence forceSequence(Ref<Rigidbody> hitBody);
};

}  // namespace rl
