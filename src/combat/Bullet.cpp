/*
 * Flies the bullet along a straight line and delivers its hit at most once per launch. Launch()
 * fixes the line and the end point; each Update() moves first and then tests for arrival, while a
 * trigger contact can deliver earlier. Both routes share isEnemyShot: once it is set, neither can
 * strike again. Both end in reachedPoint(), which queues the bullet's destruction unless a camera
 * holds it.
 */
#include "combat/Bullet.h"

#include "combat/CharacterDamage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace rl {
namespace {

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void Bullet::Awake() {
  is_golden_bullet = true;
  if (!audioChannel) audioChannel = getComponent<AudioSource>();
  // The weapon's own camera would draw the rifle over the bullet's flight.
  if (GameObject* camera = runtime().findWithTag("MainCamera"))
    if (Transform* second = camera->transform().child(1)) second->gameObject().setActive(false);
}

void Bullet::OnDisable() {
  is_golden_bullet = false;
}

void Bullet::Launch(float speed, Ref<Transform> hit, const Vec3& point) {
  if (!std::isfinite(speed) || speed <= 0.0f) {
    log::warn("Bullet: launch speed {} is not a positive number; it flies at {}", speed,
              kFallbackSpeed);
    speed = kFallbackSpeed;
  }
  Vec3 target = point;
  if (!finite(target)) {
    log::warn("Bullet: hit point is not a finite point; it stops where it is");
    // Using the bullet's own position makes the line's length 0, so the next arrival test passes.
    target = transform().position();
  }
  Vec3 to = target - transform().position();
  float len = glm::length(to);
  // Dividing by a length near 0 would give a useless or NaN direction; a zero direction leaves the
  // bullet where it is, already within reach of its point.
  direction = len < 0.00001f ? Vec3(0.0f) : to / len;
  shootingForce = speed;
  hitTransform = std::move(hit);
  hitPoint = target;
  isEnemyShot = false;
  arrived_ = false;
}

void Bullet::Update() {
  float dt = runtime().time().deltaTime();
  move(dt);
  if (visualTransform)
    visualTransform->rotate(Vec3(0.0f, 0.0f, kSpinDegreesPerSecond * dt), Space::Self);
  arrivalTest();
}

void Bullet::move(float dt) {
  // shootingForce is public, and a NaN or infinite value would spoil the position for good.
  if (!std::isfinite(shootingForce)) return;
  Vec3 position = transform().position();
  Vec3 step = direction * shootingForce * dt;
  // However long the frame, the bullet can't step past its point and miss the arrival.
  if (!isEnemyShot) {
    Vec3 left = hitPoint - position;
    float along = glm::dot(left, direction);
    // `along` is the distance left in flight direction. At 180 units a second a 0.05 s frame steps
    // 9 units; with 4 left, the bullet is put on the point instead.
    if (along > 0.0f && glm::length(step) >= along) {
      transform().setPosition(hitPoint);
      return;
    }
  }
  transform().setPosition(position + step);
}

void Bullet::arrivalTest() {
  if (isEnemyShot || glm::distance(transform().position(), hitPoint) > kArrivalDistance) return;
  NpcAgent* enemy =
      hitTransform ? hitTransform->gameObject().getComponentInParent<NpcAgent>() : nullptr;
  // With no agent at the end, or the hit transform gone, the bullet only arrives: no impact sound,
  // no damage, and isEnemyShot stays false.
  if (!enemy) {
    reachedPoint();
    return;
  }
  playImpact();
  SetBulletSpeed(static_cast<int>(kDeliveredSpeed));
  // Only the struck part is made heavy here; the trigger route does it for the bodies found under
  // the soldier.
  if (auto* body = hitTransform->gameObject().getComponent<Rigidbody>())
    body->setMass(kStruckBodyMass);
  isEnemyShot = true;
  if (bullet_mesh) bullet_mesh->setActive(false);
  if (auto* soldier = enemy->getComponent<CharacterDamage>()) strike(*soldier);
  reachedPoint();
}

void Bullet::OnTriggerEnter(Collider& other) {
  if (isEnemyShot) return;
  GameObject& part = other.gameObject();
  // The tag may sit on the touched part or only on the root of its hierarchy; either will do.
  if (!part.compareTag("Flesh") && !part.transform().root().gameObject().compareTag("Flesh"))
    return;
  CharacterDamage* soldier = part.getComponentInParent<CharacterDamage>();
  // A body already down on the way doesn't take the round from the living target.
  if (!soldier || soldier->isDead()) return;
  playImpact();
  SetBulletSpeed(static_cast<int>(kDeliveredSpeed));
  for (Rigidbody* body : soldier->gameObject().getComponentsInChildren<Rigidbody>(true))
    body->setMass(kStruckBodyMass);
  strike(*soldier);
  isEnemyShot = true;
  startSequence("HideMesh", hideMeshLater());
  reachedPoint();
}

void Bullet::strike(CharacterDamage& soldier) {
  soldier.ApplyDamage(kDamage, Vec3(0.0f), transform().position(), Ref<GameObject>(&gameObject()),
                      false, false, nullptr, 0.0f);
}

void Bullet::playImpact() {
  if (death && audioChannel) audioChannel->playOneShot(death);
}

void Bullet::reachedPoint() {
  arrived_ = true;
  // After an arrival without an agent this can be called again every frame, so cleanupQueued_
  // keeps the destruction to one request. A held bullet is left to its camera controller, which
  // destroys it in endFlight().
  if (heldByCamera || cleanupQueued_) return;
  cleanupQueued_ = true;
  runtime().destroy(gameObject(), std::max(0.0f, unheldLifetime));
}

Sequence Bullet::hideMeshLater() {
  co_await Seconds(kMeshHideDelay);
  if (bullet_mesh) bullet_mesh->setActive(false);
}

}  // namespace rl
