/*
 * Flies a missile to its target's current position, read again every frame, and ends both there.
 * The boom, the arrival test and the move come in that order, so the impact falls in the frame
 * after the last step.
 */
#include "enemies/MissileMovement.h"

#include "combat/CharacterDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "audio/GovernedClipPlayer.h"
#include "platform/render/ParticleSystem.h"


namespace rl {

void MissileMovement::Update() {
  GameObject* target = MyDestObj.get();
  if (!target) return;  // its soldier is gone: it stays until something removes it
  const Vec3 at = transform().position();
  const Vec3 goal = target->transform().position();
  const Vec3 to = goal - at;
  const float distance = glm::length(to);
  if (distance <= kBoomDistance && !Once) {
    Once = true;
    playGovernedAt(runtime(), BoomSound, at, ClipPlayback{1.0f, 0.4f, 1.0f, 20.0f, 900.0f});
  }
  // Squared distance, so this means within 0.00001 units. It can be that tight because moveTowards
  // stops on the goal instead of passing it; returning here also avoids a step after the missile
  // has been destroyed.
  if (glm::dot(to, to) < 1e-10f) {
    impact(*target);
    return;
  }
  if (body && distance > 1e-4f)
    body->transform().setForward(to / distance);
  transform().setPosition(moveTowards(at, goal, kSpeed * runtime().time().deltaTime()));
}

void MissileMovement::impact(GameObject& soldier) {
  if (auto* damage = soldier.getComponent<CharacterDamage>()) {
    damage->DieWithAirStrike();
    damage->ragdollActive = true;
  }
  // The smoke stays a moment where it was laid, then thins away.
  if (GameObject* smoke = trail.get()) {
    // Detached first, so that destroying the missile below doesn't take the smoke with it.
    smoke->transform().setParent(nullptr, true);
    if (auto* particles = smoke->getComponent<ParticleSystem>()) particles->stop(false);
    runtime().destroy(*smoke, kTrailFadeSeconds);
  }
  runtime().destroy(gameObject());
}

}  // namespace rl
