/*
 * Runs a turret's aim, firing clock and effects, leaving to the derived class what a shot does.
 * Update eases the stored aim point toward the target, turns the cannon to it and calls fire when
 * the time has come; fire can use the helpers here for the ray, the flash and the bullet. Bullets
 * grows only when no idle one is found.
 */
#include "enemies/TurretGun.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

namespace rl {

void TurretGun::Start() {
  NextFire = static_cast<float>(runtime().time().time()) + RateFire;
  // Puts one idle bullet in the pool ahead of the first shot.
  if (Bullets.empty() && spawnBullet) createBullet(false);
  if (muzzleFlash) muzzleFlash->setActive(false);
}

Vec3 TurretGun::aimPoint() const {
  return Target ? Target->transform().position() + Vec3(0.0f, targetHeight, 0.0f) : Vec3(0.0f);
}

void TurretGun::Update() {
  const float dt = runtime().time().deltaTime();
  // Stands before the target check so that a flash still goes out after the target is lost.
  if (flashLeft_ > 0.0f) {
    flashLeft_ -= dt;
    if (flashLeft_ <= 0.0f && muzzleFlash) muzzleFlash->setActive(false);
  }
  if (!Target) return;
  const float t = std::clamp(dt * 20.0f, 0.0f, 1.0f);
  lookAt += (aimPoint() - lookAt) * t;
  // The drop is taken off the stored point, so it builds up until the easing balances it. At 0.02
  // s a frame t is 0.4, and against a still target the aim settles 2.5 drops low.
  lookAt.y -= aimDrop();
  if (Canom) {
    const Vec3 d = lookAt - Canom->position();
    if (glm::dot(d, d) > 1e-8f) Canom->setForward(glm::normalize(d));
  }
  const float now = static_cast<float>(runtime().time().time());
  if (now > NextFire) {
    // Counted from now, not from the missed time, so a long frame gives one shot and no burst to
    // catch up.
    NextFire = now + RateFire;
    ++shotsFired_;
    fire();
  }
}

bool TurretGun::shootAtPlayer() {
  const Transform& muzzle = FirePosition ? *FirePosition : transform();
  const Vec3 from = muzzle.position();
  auto hit = runtime().system<PhysicsWorld>().raycast(from, muzzle.forward());
  if (!hit || !NpcShooter::damagePlayer(*hit, damage, from)) return false;
  ++playerHits_;
  return true;
}

void TurretGun::showMuzzleEffect() {
  ++muzzleShown_;
  if (turretFireParticle) turretFireParticle->emit(std::max(0, flashParticles));
  if (muzzleFlash) {
    muzzleFlash->setActive(true);
    flashLeft_ = flashSeconds;
  }
  if (shotAudio && shotClip) shotAudio->playOneShot(shotClip);
}

void TurretGun::showBullet() {
  const Transform& muzzle = FirePosition ? *FirePosition : transform();
  for (const Ref<GameObject>& bullet : Bullets) {
    if (!bullet || bullet->activeSelf()) continue;
    // Placed and aimed while still inactive; activating it last restarts its age through OnEnable.
    bullet->transform().setPosition(muzzle.position());
    if (Target) bullet->transform().lookAt(Target->transform().position());
    bullet->setActive(true);
    return;
  }
  createBullet(true);
}

void TurretGun::createBullet(bool active) {
  const Prefab* prefab = runtime().findPrefab(BulletPrefab);
  if (!prefab) {
    if (!BulletPrefab.empty()) log::warn("turret: no bullet prefab \"{}\"", BulletPrefab);
    return;
  }
  const Transform& muzzle = FirePosition ? *FirePosition : transform();
  GameObject& bullet = runtime().instantiate(*prefab, muzzle.position(), muzzle.rotation());
  if (Target) bullet.transform().lookAt(Target->transform().position());
  if (!active) bullet.setActive(false);
  Bullets.emplace_back(&bullet);
}

}  // namespace rl
