/*
 * Runs one flight of a reusable shell. Enabling or initialising it resets its age and flags;
 * Update then lets go of the weapon after the follow time and recycles the shell at the end of its
 * life. The first collision decides whether it clinks.
 */
#include "platform/fpskit/ShellCasing.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/KitSounds.h"
#include "platform/fpskit/PooledObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace rl {

void ShellCasing::Awake() {
  if (!tinkleClip) tinkleClip = kitsounds::shellTinkle();
  // A source already on the object keeps its own settings.
  if (!getComponent<AudioSource>()) {
    auto& source = gameObject().addComponent<AudioSource>(nullptr, false);
    source.spatialBlend = 1.0f;
    source.maxDistance = 60.0f;
  }
}

void ShellCasing::OnEnable() {
  age_ = 0.0f;
  landed_ = false;
  detached_ = false;
}

void ShellCasing::initialise(GameObject* shooter, GameObject* gun, bool thirdPersonView,
                             int index) {
  player = shooter;
  weapon = gun;
  thirdPerson = thirdPersonView;
  poolIndex = index;
  age_ = 0.0f;
  landed_ = false;
  detached_ = false;
  // An infinite or NaN lifetime would never be reached in Update, so the shell would never go
  // back.
  if (!std::isfinite(shellDuration) || shellDuration < 0.0f) {
    log::warn("ShellCasing: lifetime {} is not usable; using 5 s", shellDuration);
    shellDuration = 5.0f;
  }
  // Shells tumble against the ground, not against the one who fired them.
  Collider* mine = getComponent<Collider>();
  if (shooter && mine)
    if (Collider* capsule = shooter->getComponent<Collider>())
      runtime().system<PhysicsWorld>().ignoreCollision(*mine, *capsule);
  if (thirdPerson) {
    transform().setParent(nullptr, true);
    // Marks the release as done, so the follow time in Update has no effect in this view.
    detached_ = true;
  }
}

void ShellCasing::Update() {
  age_ += runtime().time().deltaTime();
  if (!detached_ && age_ >= followTime) {
    detached_ = true;
    if (transform().parent()) transform().setParent(nullptr, true);
  }
  if (age_ >= shellDuration) recycleObject(gameObject());
}

void ShellCasing::OnCollisionEnter(const Collision& collision) {
  if (landed_) return;
  // Set before the speed test, so a gentle first contact also uses up the clink and later bounces
  // stay silent.
  landed_ = true;
  // A shell set down gently makes no sound.
  if (glm::length(collision.relativeVelocity) < landingSpeed) return;
  if (auto* source = getComponent<AudioSource>(); source && tinkleClip)
    source->playOneShot(tinkleClip, tinkleVolume);
}

}  // namespace rl
