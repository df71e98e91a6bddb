#include "combat/EnemyDeath.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

namespace rl {

void EnemyDeath::OnEnable() {
  AS = getComponent<AudioSource>();
  if (auto i = Random::index(deathSounds.size())) {
    if (AS && deathSounds[*i]) AS->playOneShot(deathSounds[*i]);
    if (blood) blood->setActive(true);
  }
  if (!head_cap) return;
  if (head_cap_mesh_off) {
    // The loose helmet starts where the worn one was, wherever his head has got to.
    Transform& worn = head_cap_mesh_off->transform();
    head_cap->transform().setPositionAndRotation(worn.position(), worn.rotation());
    head_cap_mesh_off->setActive(false);
  }
  head_cap->setActive(true);
  if (auto* body = head_cap->getComponent<Rigidbody>()) {
    body->setKinematic(false);
    body->addForce(transform().up() * 0.1f, ForceMode::Impulse);
  }
}

}  // namespace rl
