/*
 * Takes hits off a soldier's points and carries out his death. ApplyDamage filters the hit, lets
 * the agent react, subtracts the damage and stores the hit's place, direction and kind in members,
 * which the death code reads later. At zero points, the number of live rigidbodies picks the path:
 * RagDollDie keeps the soldier and turns him limp, while Die swaps him for a dead copy and
 * destroys him. RagDollDie only raises ragdollActive; Update notices the change on a later frame,
 * frees the bodies and drops the gun, and a short sequence then delivers the push.
 */
#include "combat/CharacterDamage.h"

#include "common/MissionStatics.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ArrowProjectile.h"
#include "platform/fpskit/BodyRemover.h"
#include "platform/fpskit/DroppedWeapon.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/fpskit/NpcSpawnSource.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerMotor.h"
#include "audio/GovernedClipPlayer.h"
#include "platform/fx/NavigationMarker.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace rl {
namespace {

// He turns on an attacker only once his points are below this share of what he started with.
constexpr float kReactionShare = 0.65f;
constexpr float kBackStabFactor = 64.0f;

// A single NaN or infinite component spoils the whole vector, so callers swap in a fallback.
bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The length test keeps a zero or near-zero vector from being divided by its own length, and a NaN
// length fails it too. For example, (3, 0, 4) has length 5 and gives (0.6, 0, 0.8), while (0, 0,
// 0) gives the fallback.
Vec3 unitOr(const Vec3& v, const Vec3& fallback) {
  float len = glm::length(v);
  return std::isfinite(len) && len > 1e-5f ? v / len : fallback;
}

// A chance test that a chance of 0 never passes.
bool roll(float chance) {
  // Without the first test, a draw of exactly 0 would pass a chance of 0, since the comparison
  // includes equality.
  return chance > 0.0f && Random::value() <= chance;
}

// The player's capsule: the one his motor moves.
CapsuleCollider* playerCapsule(GameObject& player) {
  if (auto* motor = player.getComponentInChildren<PlayerMotor>(true))
    if (auto* capsule = motor->getComponent<CapsuleCollider>()) return capsule;
  return player.getComponentInChildren<CapsuleCollider>(true);
}

// Every node of the copy takes the pose of the soldier's node of the same name.
void copyPose(Transform& copy, const Transform& soldier) {
  for (Transform* c : copy.children())
    for (Transform* s : soldier.children())
      if (s->gameObject().name() == c->gameObject().name()) {
        // The parent is posed before its children: these are world poses, and moving a parent
        // afterwards would carry the children off theirs. A node with no namesake keeps its prefab
        // pose, and so does everything below it.
        c->setPositionAndRotation(s->position(), s->rotation());
        copyPose(*c, *s);
        break;
      }
}

}  // namespace

// --- enable and the per-frame step ---

void CharacterDamage::OnEnable() {
  // Without a wave system in the scene the reference stays empty, and deaths go unreported.
  if (GameObject* waves = runtime().findWithTag("wavesystem"))
    WaveSystemScript = InterfaceRef<BattleReports>::on(*waves);
  myTransform = &transform();
  RemoveBodyComponent = getComponent<BodyRemover>();
  // The remover stays off while he lives; his death turns it on with bodyStayTime.
  if (removeBody && RemoveBodyComponent) RemoveBodyComponent->setEnabled(false);
  if (!AIComponent) AIComponent = getComponent<NpcAgent>();
  // The full mark for the reaction share is whatever he holds at this moment, so his hit points
  // must be set before he is enabled.
  initialHitPoints = hitPoints;
  // His ragdoll's parts; what is hidden until his death (a loose helmet) isn't one of them.
  bodies.clear();
  for (Rigidbody* b : gameObject().getComponentsInChildren<Rigidbody>()) bodies.emplace_back(b);
}

// Counted afresh on each call, because a body in the list may be gone by then. Callers take a
// count of 0 or 1 to mean that he has no ragdoll.
int CharacterDamage::liveBodyCount() const {
  int n = 0;
  for (const auto& b : bodies)
    if (b) ++n;
  return n;
}

// ragdollActive is the state asked for and ragdollState marks that a fall is still to be carried
// out, so each branch runs once per change. A living soldier starts at false/false, is set up and
// becomes false/true. Death makes it true/true, the second branch runs and leaves true/false,
// where nothing more happens. Clearing ragdollActive after that would stand him up again through
// the first branch.
void CharacterDamage::Update() {
  if (CanBlink) blinkStep();
  if (liveBodyCount() <= 1) return;
  if (!ragdollActive && !ragdollState) {
    switchBodies(false);
    if (AIComponent && AIComponent->animator) AIComponent->animator->setEnabled(true);
    if (gunObj) gunObj->setActive(true);
    // A gun dropped in an earlier fall is removed when he is back on his feet, as he holds his own
    // again.
    if (gunInst) runtime().destroy(*gunInst);
    ragdollState = true;
  } else if (ragdollActive && ragdollState) {
    NpcAgent* agent = AIComponent.get();
    // The animator has to be off before the bodies are freed, or it would go on posing the bones
    // that physics now moves.
    if (agent && agent->animator) agent->animator->setEnabled(false);
    // The body lies where the player may walk: his capsule steps over it, not onto it.
    if (GameObject* p = player(); p && agent)
      if (CapsuleCollider* capsule = playerCapsule(*p);
          capsule && capsule->gameObject().activeInHierarchy())
        for (const auto& c : agent->colliders)
          if (c) runtime().system<PhysicsWorld>().ignoreCollision(*c, *capsule);
    switchBodies(true);
    dropGun();
    ragdollState = false;
  }
}

// Bodies are kinematic while animation drives him and dynamic as a ragdoll. The comparison picks
// those still in the opposite state, so a body already right is left alone; a freed one is woken
// so that it starts to fall at once.
void CharacterDamage::switchBodies(bool ragdoll) {
  if (AIComponent)
    if (Ragdoll* r = AIComponent->ragdoll.get()) r->setRagdollActive(ragdoll);
  for (const auto& b : bodies)
    if (Rigidbody* body = b.get(); body && body->isKinematic() == ragdoll) {
      body->setKinematic(!ragdoll);
      if (ragdoll) body->wakeUp();
    }
}

// The held gun is hidden even when there is no prefab to drop in its place. The copy starts from
// the held gun's pose, which is why that is read from gunObj here.
void CharacterDamage::dropGun() {
  if (!gunObj) return;
  gunObj->setActive(false);
  if (gunItem.empty()) return;
  const Prefab* prefab = runtime().findPrefab(gunItem);
  if (!prefab) {
    log::warn("CharacterDamage: no prefab \"{}\" for the dropped gun", gunItem);
    return;
  }
  Transform& gun = gunObj->transform();
  GameObject& copy = runtime().instantiate(*prefab, gun.position(), gun.rotation());
  gunInst = copy;
  PhysicsWorld& physics = runtime().system<PhysicsWorld>();
  // The copy appears in among his own colliders, and without this the overlap would throw gun and
  // body apart.
  if (AIComponent)
    for (Collider* gc : copy.getComponentsInChildren<Collider>(true))
      for (const auto& c : AIComponent->colliders)
        if (c) physics.ignoreCollision(*c, *gc);
  copy.transform().rotate(gunItemRotation);
  copy.transform().setPosition(copy.transform().position() + transform().forward() * 0.45f);
  // A stay time of zero or less, such as the default -1, sets no timer on the dropped gun.
  if (gunStayTime > 0.0f)
    if (auto* dropped = copy.getComponent<DroppedWeapon>()) dropped->destroyAfter(gunStayTime);
}

// A respawned team-deathmatch enemy flashes, untouchable, for his first frames.
void CharacterDamage::blinkStep() {
  // Odd counts show the blinking material and even ones his own, so the look flips on every frame.
  // Count 301 is odd and blinks; the next call finds the counter at the limit, puts his own
  // materials back and lifts the protection.
  if (Counter < kBlinkFrames) {
    ++Counter;
    showMaterial(Counter % 2 == 1);
    return;
  }
  CanBlink = false;
  showMaterial(false);
  CanGetDamage = true;
  Counter = 0;
}

void CharacterDamage::showMaterial(bool blinking) {
  // Without the materials the count still runs out, so the protection can't outlast it.
  if (MyMesh.empty() || !MyBlinkingMat || MyOriginalMat.size() != MyMesh.size()) return;
  for (std::size_t i = 0; i < MyMesh.size(); ++i)
    if (MeshRenderer* r = MyMesh[i].get())
      r->material = blinking ? MyBlinkingMat : MyOriginalMat[i];
}

// --- hits ---

GameObject* CharacterDamage::player() const {
  // The agent's own reference comes first; the search by tag covers a soldier without an agent or
  // one whose player is being destroyed.
  if (AIComponent && AIComponent->player && !AIComponent->player->destroyPending())
    return AIComponent->player.get();
  return runtime().findWithTag("Player");
}

PlayerBody* CharacterDamage::playerBody() const {
  GameObject* p = player();
  return p ? p->getComponentInChildren<PlayerBody>(true) : nullptr;
}

void CharacterDamage::slowMotion(float seconds) const {
  if (PlayerBody* body = playerBody()) body->startBulletTime(seconds);
}

void CharacterDamage::onKitDamage(const KitDamage& hit) {
  ApplyDamage(hit.damage, hit.direction, hit.sourcePosition, hit.attacker, hit.fromPlayer,
              hit.isExplosion, hit.body, hit.force);
}

// Decides whether this hit makes him turn on whoever dealt it. `damaged` marks a reaction already
// made, and while it is set further hits change nothing. ApplyDamage calls this before
// subtracting, so the share is taken from the points he had before the hit: with 100 at the start,
// a hit that leaves 60 passes without reaction, and the next one sees 0.6 and sets him off.
void CharacterDamage::react(bool isPlayer, bool isExplosion, GameObject* attacker) {
  NpcAgent* agent = AIComponent.get();
  if (!agent || agent->damaged || agent->hunting || !attacker || isExplosion) return;
  if (initialHitPoints <= 0.0f || hitPoints / initialHitPoints >= kReactionShare) return;
  if (isPlayer) {
    if (agent->ignoreFriendlyFire) return;
    GameObject* p = player();
    agent->target.reset();  // an empty target is the player
    // A quarter of the capsule above its centre, measured from the player's feet as the
    // agent aims: about his eyes.
    if (CapsuleCollider* capsule = p ? playerCapsule(*p) : nullptr) {
      // With a capsule 2 high at scale 1 and its centre 1 above the feet, the aim height comes to
      // 1 + 0.25 * 2 = 1.5.
      const Transform& t = capsule->transform();
      float centre = t.transformPoint(capsule->center()).y - p->transform().position().y;
      agent->targetEyeHeight = centre + 0.25f * capsule->height() * t.lossyScale().y;
    }
    agent->targetAgent.reset();
    agent->playerAttacked = true;
    agent->damaged = true;
    return;
  }
  NpcAgent* other = attacker->getComponentInParent<NpcAgent>();
  // Fire from his own faction, or from himself, never changes his target.
  if (!other || other == agent || other->factionNum == agent->factionNum) return;
  agent->target = &other->transform();
  agent->targetAgent = other;
  agent->targetEyeHeight = other->eyeHeight;
  agent->damaged = true;
}

bool CharacterDamage::backStab(bool isPlayer, bool isExplosion) const {
  // Only the player's own blow: a blast or a soldier's round isn't a stab in the back.
  if (!isPlayer || isExplosion || !AIComponent || !AIComponent->playerIsBehind()) return false;
  GameObject* p = player();
  if (!p) return false;
  // MeleeWeaponState is a plain interface and no Component, so the weapon is found by casting each
  // component in turn. The enabled test leaves out weapons that are switched off.
  for (Component* c : p->getComponentsInChildren<Component>())
    if (auto* weapon = dynamic_cast<MeleeWeaponState*>(c);
        weapon && c->enabled() && weapon->meleeInHand())
      return true;
  return false;
}

// The order matters: refused hits return before anything changes, the reaction sees the old
// points, and the hit's data is stored before any death code runs, since Die and forceSequence
// read it from the members.
void CharacterDamage::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                                  Ref<GameObject> attacker, bool isPlayer, bool isExplosion,
                                  Rigidbody* hitBody, float /*bodyForce*/) {
  // Negative damage would heal him, and NaN would stay in his points and make every later
  // comparison false.
  if (!std::isfinite(damage) || damage < 0.0f) {
    log::warn("CharacterDamage: {} ignores damage {}", gameObject().name(), damage);
    return;
  }
  // The blink protection counts in mode 1 alone; elsewhere CanGetDamage is not looked at.
  if (MissionStatics::ModeNum == 1 && !CanGetDamage) return;
  // Companions take no harm from the player or from each other. A hit with no attacker still hurts
  // them.
  if (IsCompanion) {
    if (isPlayer) return;
    if (attacker)
      if (auto* theirs = attacker->getComponentInParent<CharacterDamage>();
          theirs && theirs->IsCompanion)
        return;
  }
  // A soldier already at zero ignores further hits, so the death steps below run once.
  if (hitPoints <= 0.0f) return;

  react(isPlayer, isExplosion, attacker.get());

  // Every hit counts double.
  float h = hitPoints - 2.0f * damage;
  // With 100 points and damage 10, h is 80: an ordinary hit leaves 80, while a back-stab takes 640
  // and leaves -540, which counts as dead like zero does. A hit that would kill anyway skips the
  // back-stab test and its slow motion.
  if (h > 0.0f && backStab(isPlayer, isExplosion)) {
    hitPoints -= kBackStabFactor * damage;
    if (sloMoBackstab) slowMotion(sloMoBackstabTime);
  } else if (h > 0.0f) {
    hitPoints = h;
  } else {
    hitPoints = 0.0f;
  }

  // An unusable position becomes his own and an unusable direction becomes zero, so no NaN reaches
  // the physics; a zero direction means no push.
  attackerPos2 = finite(attackerPos) ? attackerPos : transform().position();
  attackDir2 = finite(attackDir) ? attackDir : Vec3(0.0f);
  explosionCheck = isExplosion;
  if (NpcAgent* agent = AIComponent.get()) {
    // Only a survivor flinches; the dead are left to the steps below.
    if (hitPoints > 0.0f && agent->isActiveAndEnabled()) agent->reactToHit(attackerPos2);
    agent->attackedTime = static_cast<float>(runtime().time().time());
  }

  if (hitPoints > 0.0f) return;
  raiseOnDie();
  if (isPlayer && roll(sloMoDeathChance)) slowMotion(sloMoDeathTime);
  // Too few bodies for a ragdoll means the dead copy. ragdollActive keeps a soldier already
  // falling from being put through RagDollDie again.
  if (liveBodyCount() <= 1) {
    Die();
  } else if (!ragdollActive) {
    if (isPlayer) MissionStatics::SoldiersKilledByPlayerTDM += 1;
    RagDollDie(hitBody);
  }
}

void CharacterDamage::raiseOnDie() {
  auto listeners = onDie;  // a listener may add or remove listeners
  for (auto& f : listeners)
    if (f) f();
  if (AIComponent && AIComponent->vocalAudio) AIComponent->vocalAudio->stop();
}

// --- deaths ---

void CharacterDamage::RagDollDie(Rigidbody* hitBody) {
  NpcAgent* agent = AIComponent.get();
  if (dieSound) {
    playGovernedAt(runtime(), dieSound, transform().position(), ClipPlayback{1.0f, 1.0f, 1.0f, 1.0f, 500.0f});
    startSequence("DeathEnd", deathEndSequence());
  }
  if (agent) {
    // Roster and spawner let go of him first, so neither goes on counting a dead soldier among the
    // living.
    if (agent->roster) agent->roster->unregisterAgent(*agent);
    if (agent->spawner) agent->spawner->unregisterSpawned(*agent);
    if (agent->animator) agent->animator->setEnabled(false);
  }
  // This is only the request: Update frees the bodies and drops the gun when it next runs.
  ragdollActive = true;
  if (agent) {
    if (NpcShooter* shooter = agent->shooter.get()) {
      if (shooter->muzzleFlash) shooter->muzzleFlash->setActive(false);
      shooter->setEnabled(false);
    }
    agent->stopAllSequences();
    if (agent->navAgent) agent->navAgent->setEnabled(false);
    agent->hunting = false;
    agent->setEnabled(false);  // which also ends his attacking
  }
  // The struck body is held through a Ref, because it may be gone by the time the wait is over.
  startSequence(forceSequence(Ref<Rigidbody>(hitBody)));
  if (RemoveBodyComponent) {
    if (removeBody)
      RemoveBodyComponent->enableWithStayTime(bodyStayTime);
    else
      RemoveBodyComponent->setEnabled(false);
  }
  reportDeath();
}

void CharacterDamage::reportDeath() {
  BattleReports* waves = WaveSystemScript.get();
  // Riders with countedByWaves off end here, so the waves' count never includes them.
  if (!waves || !countedByWaves) return;
  if (!IsCompanion)
    waves->EnemyDiedNew(AIComponent ? AIComponent->sniper : false);
  else
    waves->CompanionDiedTdm();
}

Sequence CharacterDamage::deathEndSequence() {
  if (DeathParticle) DeathParticle->setActive(true);
  co_await Seconds(2.0);
  for (NavigationMarker* marker : gameObject().getComponentsInChildren<NavigationMarker>())
    marker->setEnabled(false);
}

// The push waits for the bodies to turn dynamic on the next frame.
Sequence CharacterDamage::forceSequence(Ref<Rigidbody> hitBody) {
  co_await Seconds(0.02);
  if (explosionCheck) {
    // Taking the blast from 1.5 below its real place tilts the push upward. A blast 3 away at his
    // own height gives (3, 1.5), or about 0.89 outward and 0.45 up; one right on him pushes
    // straight up. Each body draws its own strength, so the limbs don't all move alike.
    Vec3 from = attackerPos2 - axis::kUp * 1.5f;
    Vec3 dir = unitOr(transform().position() - from, axis::kUp);
    for (const auto& b : bodies)
      if (Rigidbody* body = b.get())
        body->addForce(dir * Random::range(0.5f, 1.5f), ForceMode::Impulse);
  } else if (Rigidbody* body = hitBody.get()) {
    body->addForce(attackDir2, ForceMode::Impulse);
  }
}

void CharacterDamage::Die() {
  // Die can also arrive as a message; a second call while he is being destroyed would leave a
  // second copy.
  if (gameObject().destroyPending()) return;
  Runtime& rt = runtime();
  const Vec3 position = transform().position();
  if (dieSound) playGovernedAt(rt, dieSound, position, ClipPlayback{1.0f, 1.0f, 1.0f, 1.0f, 500.0f});
  if (NpcAgent* agent = AIComponent.get()) {
    if (agent->roster) agent->roster->unregisterAgent(*agent);
    if (agent->spawner) agent->spawner->unregisterSpawned(*agent);
    if (agent->navAgent) agent->navAgent->isStopped = true;
    agent->stopAllSequences();
  }
  // Arrows stuck in him would go with his object: they drop loose instead.
  for (ArrowProjectile* arrow : gameObject().getComponentsInChildren<ArrowProjectile>(true))
    arrow->release();

  GameObject* copy = nullptr;
  if (!deadReplacement.empty()) {
    if (const Prefab* prefab = rt.findPrefab(deadReplacement)) {
      copy = &rt.instantiate(*prefab, position, transform().rotation());
      dead = copy;
      copyPose(copy->transform(), transform());
      // As with the ragdoll, the player's capsule must not catch on the corpse.
      if (GameObject* p = player())
        if (CapsuleCollider* capsule = playerCapsule(*p))
          for (Collider* c : copy->getComponentsInChildren<Collider>(true))
            rt.system<PhysicsWorld>().ignoreCollision(*c, *capsule);
    } else {
      log::warn("CharacterDamage: no prefab \"{}\" for the dead body", deadReplacement);
    }
  }

  // The shot's push goes to whatever body the shot would have gone on to hit.
  bool pushed = false;
  // A missing direction stays zero here and skips the cast, which needs a direction to sweep
  // along.
  Vec3 dir = unitOr(attackDir2, Vec3(0.0f));
  if (glm::length(dir) > 0.0f)
    if (auto hit = rt.system<PhysicsWorld>().sphereCast(attackerPos2, 0.2f, dir, 750.0f, raymask);
        hit && hit->rigidbody && attackDir2.x != 0.0f) {
      hit->rigidbody->addForce(attackDir2 * 0.5f, ForceMode::Impulse);
      pushed = true;
    }
  if (!pushed && copy)
    for (Rigidbody* body : copy->getComponentsInChildren<Rigidbody>()) {
      // When the shot's push found no body, the copy gets its own: a blast lifts every part, with
      // its source lowered by 2.5, while a shot moves just the part named "Chest", away from the
      // shooter.
      if (explosionCheck) {
        Vec3 d = unitOr(position - (attackerPos2 - axis::kUp * 2.5f), axis::kUp);
        body->addForce(d * Random::range(0.1f, 0.3f), ForceMode::Impulse);
      } else if (body->gameObject().name() == "Chest") {
        body->addForce(unitOr(position - attackerPos2, axis::kForward) * 0.5f, ForceMode::Impulse);
      }
    }
  if (copy)
    if (auto* remover = copy->getComponent<BodyRemover>()) {
      if (removeBody)
        remover->enableWithStayTime(bodyStayTime);
      else
        remover->setEnabled(false);
    }

  // With notParent set, the parent object goes and takes him with it; without a parent, he alone
  // is destroyed.
  Transform* parent = transform().parent();
  rt.destroy(notParent && parent ? parent->gameObject() : gameObject());
}

// Skips ApplyDamage and with it the companion and blink checks. Having no struck body to name, it
// hands MyHead to the ragdoll for the push. The wave system is told of the explosion even when no
// prefab is set.
void CharacterDamage::DieWithAirStrike() {
  raiseOnDie();
  if (liveBodyCount() <= 1)
    Die();
  else if (!ragdollActive)
    RagDollDie(MyHead.get());
  const Vec3 position = transform().position();
  if (!explosion_prefeb.empty()) {
    if (const Prefab* prefab = runtime().findPrefab(explosion_prefeb))
      runtime().instantiate(*prefab, position, kIdentityRotation);
    else
      log::warn("CharacterDamage: no prefab \"{}\" for the air-strike explosion", explosion_prefeb);
  }
  if (WaveSystemScript) WaveSystemScript->ExplosionEffect(position.x, position.y, position.z);
}

}  // namespace rl
