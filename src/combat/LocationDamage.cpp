/*
 * Passes a hit on one body part on to the soldier's CharacterDamage, which it finds through the
 * agent in AIComponent. ApplyDamage compares the soldier's state before and after the player's hit
 * to tell whether this very hit killed him, and countHeadShot then does the tally, the sounds and
 * the chance of slow motion. headShotState holds after the first count and is cleared when the
 * component is enabled again.
 */
#include "combat/LocationDamage.h"

#include "audio/Messages.h"
#include "combat/CharacterDamage.h"
#include "common/MissionStatics.h"
#include "hud/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/PlayerBody.h"
#include "audio/GovernedClipPlayer.h"
#include "platform/physics/Rigidbody.h"

namespace rl {

void LocationDamage::OnEnable() {
  myTransform = &transform();
  headShotState = false;
  thisRigidBody = getComponent<Rigidbody>();
}

void LocationDamage::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                                 Ref<GameObject> attacker, bool isPlayer, bool isExplosion) {
  // With no agent, or none that carries CharacterDamage, the hit is dropped without effect.
  NpcAgent* agent = AIComponent.get();
  CharacterDamage* soldier = agent ? agent->getComponent<CharacterDamage>() : nullptr;
  if (!soldier) return;
  if (!isPlayer) {
    soldier->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion,
                         thisRigidBody.get(), damageForce);
    return;
  }
  // Only the hit that kills him counts, not a later one on his body.
  bool wasAlive = !soldier->isDead();
  // With a multiplier of 4, a player's hit of 25 arrives as 100; the branch above passes 25 on as
  // it is.
  soldier->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true,
                       isExplosion, thisRigidBody.get(), damageForce);
  if (headShot && !headShotState && wasAlive && soldier->isDead() && !isExplosion) countHeadShot();
}

void LocationDamage::countHeadShot() {
  MissionStatics::head_shot_count += 1;
  if (GameObject* guiObject = runtime().findWithTag("ingamegui"))
    guiObject->sendMessage(msg::hud::PlayHeadShot, SendOptions::DontRequireReceiver);
  if (GameObject* commander = runtime().findWithTag("interactive_sound"))
    commander->sendMessage(msg::audio::play_head_shot, SendOptions::DontRequireReceiver);
  playGovernedAt(runtime(), headShot, transform().position(), ClipPlayback{0.6f, 0.0f, 1.0f, 1.0f, 500.0f});
  GameObject* player = AIComponent && AIComponent->player ? AIComponent->player.get()
                                                          : runtime().findWithTag("Player");
  // The chance is tested for being above zero first, because a draw of exactly 0 would otherwise
  // pass the <= test.
  if (player && player->activeInHierarchy() && sloMoKillChance > 0.0f &&
      Random::value() <= sloMoKillChance)
    if (auto* body = player->getComponentInChildren<PlayerBody>()) body->startBulletTime(sloMoTime);
  headShotState = true;
}

}  // namespace rl
