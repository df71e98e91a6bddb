/*
 * Runs the cameras and the time scale for one bullet's flight at a time. StartSequence() picks a
 * track by distance, copies it and its cart from prefabs and starts the timing sequence, which
 * shows a slow opening and then sets the flight speed. Update() measures the distance left and
 * calls CameraSwitch() once, which swaps to a track at the target and starts the finish. Finishing
 * or being cut short both lead to endFlight(), which resets the shared state; running_ marks the
 * time between.
 */
#include "combat/BulletTimeController.h"

#include "combat/Bullet.h"
#include "combat/TimeScaleController.h"
#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothPath.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace rl {

// --- track templates ---

bool RigPathController::CheckIfPathISClear(Transform*, float, const Quat&) {
  return true;
}

bool RigBulletPathController::CheckIfPathISClear(Transform*, float, const Quat&) {
  return true;
}

bool RigEnemyPathController::CheckIfPathISClear(Transform* target, float, const Quat& rotation) {
  BoxCollider* box = boxCollider.get();
  // With no target or no volume to test, the track counts as clear.
  if (!target || !box) return true;
  uint32_t mask = 0;
  // The listed layers are the ones that block the track: layers 8 and 10 give the mask 256 + 1024
  // = 1280. Shifting a 32-bit value by a number outside 0..31 is undefined, so such entries are
  // skipped.
  for (int layer : excludedMasks) {
    if (layer < 0 || layer > 31) {
      log::warn("RigEnemyPathController on '{}': excluded layer {} is not a layer (0..31)",
                gameObject().name(), layer);
      continue;
    }
    mask |= 1u << layer;
  }
  if (mask == 0) return true;
  // The volume turns with the track, its offset as well as its sides.
  Vec3 centre = target->position() + rotation * box->center();
  // The query takes half sizes, so a side of 4 becomes 2; the absolute value covers a box with a
  // negative size.
  Vec3 half = glm::abs(box->size()) * 0.5f;
  return runtime().system<PhysicsWorld>().overlapBox(centre, half, rotation, mask).empty();
}

// --- carts ---

void CameraCartController::InitDolly(SmoothPath* dollyTrack, Transform* target, float speed) {
  DollyCart* dolly = cart.get();
  if (!dolly) {
    log::warn("CameraCartController on '{}': has no dolly cart to put on the track",
              gameObject().name());
    return;
  }
  // A speed of 0 means "keep the cart's own", which CameraSwitch() relies on.
  if (speed != 0.0f && std::isfinite(speed)) dolly->speed = speed;
  dolly->path = dollyTrack;
  dolly->position = 0.0f;
  // Must follow the new path and the reset position, so that the cart stands at the start of this
  // track at once.
  dolly->placeOnPath();
  if (followTarget && virtualCamera) virtualCamera->lookAt = target;
}

// --- the controller ---

void BulletTimeController::Awake() {
  if (!timeScaleController) timeScaleController = getComponent<TimeScaleController>();
}

void BulletTimeController::setScale(float scale) {
  if (TimeScaleController* t = timeScaleController.get())
    t->SetTimeScale(scale);
  else
    runtime().time().setTimeScale(scale);
}

void BulletTimeController::showBrain(bool show) {
  // The brain may already be on its way out, for example when the scene ends during a flight; it
  // is then left alone.
  if (CameraBrain* brain = cameraBrain.get())
    if (!brain->gameObject().destroyPending()) brain->gameObject().setActive(show);
}

const TargetTrackingSetup* BulletTimeController::choose(
    const std::vector<const TargetTrackingSetup*>& candidates, Transform* target,
    const Quat& rotation) {
  // Holds pointers into the setup lists, so those lists must not be resized while it is filled.
  clearTracks.clear();
  float distance = target ? glm::distance(target->position(), targetPosition) : 0.0f;
  for (const TargetTrackingSetup* s : candidates)
    if (s->avaliableTrack && s->avaliableTrack->CheckIfPathISClear(target, distance, rotation))
      clearTracks.push_back(s);
  // The pick is random among the clear tracks; with none clear there is no index and the caller
  // gets null.
  auto pick = Random::index(clearTracks.size());
  return pick ? clearTracks[*pick] : nullptr;
}

SmoothPath* BulletTimeController::copyTrack(const RigPathController& track, Transform* parent,
                                            const Vec3& position, const Quat& rotation,
                                            bool local) {
  const Prefab* prefab = runtime().findPrefab(track.prefabName);
  if (!prefab) {
    log::error("BulletTimeController: track template '{}' has no prefab \"{}\" to copy",
               track.gameObject().name(), track.prefabName);
    return nullptr;
  }
  GameObject& copy = runtime().instantiate(*prefab, parent);
  if (local) {
    copy.transform().setLocalPosition(position);
    copy.transform().setLocalRotation(rotation);
  } else {
    copy.transform().setPositionAndRotation(position, rotation);
  }
  // The path named by the copy's own controller comes first; the search through the children is
  // the fallback and can also come back empty, so callers check for null.
  if (auto* controller = copy.getComponent<RigPathController>(); controller && controller->path)
    return controller->path.get();
  return copy.getComponentInChildren<SmoothPath>(true);
}

CameraCartController* BulletTimeController::copyCart(const CameraCartController& dolly) {
  const Prefab* prefab = runtime().findPrefab(dolly.prefabName);
  if (!prefab) {
    log::error("BulletTimeController: cart template '{}' has no prefab \"{}\" to copy",
               dolly.gameObject().name(), dolly.prefabName);
    return nullptr;
  }
  // Made without a parent, since InitDolly() puts the cart on its track.
  GameObject& copy = runtime().instantiate(*prefab);
  return copy.getComponentInChildren<CameraCartController>(true);
}

void BulletTimeController::destroyCopies() {
  if (SmoothPath* track = trackInstance.get()) runtime().destroy(track->gameObject());
  if (CameraCartController* dolly = dollyInstance.get()) runtime().destroy(dolly->gameObject());
  // The refs are dropped at once, so that nothing goes on using copies that are being destroyed.
  trackInstance.reset();
  dollyInstance.reset();
}

void BulletTimeController::StartSequence(Bullet& bullet, const Vec3& hitPoint) {
  if (running_) {
    restore();                        // a new shot takes over from one still on screen
    Bullet::is_golden_bullet = true;  // and this bullet flies
  }
  Transform& node = bullet.transform();
  float d = glm::distance(node.position(), hitPoint);
  isLastCameraActive = false;
  destroyCopies();
  clearTracks.clear();
  targetPosition = Vec3(0.0f);

  std::vector<const TargetTrackingSetup*> candidates;
  // Both bounds are exclusive: a setup from 10 to 50 takes a shot of 30 but not one of exactly 50.
  for (const BulletTrackingSetup& s : bulletTackingSetup)
    if (s.minDistance < d && d < s.maxDistance) candidates.push_back(&s);
  const TargetTrackingSetup* chosen = choose(candidates, &node, node.rotation());
  // Nothing is held yet at this point: heldByCamera and running_ are still unset, so the bullet
  // flies without a camera and clears itself away after arrival.
  if (!chosen) {
    log::warn("BulletTimeController: no clear bullet track for a shot of {:.1f} m; no camera", d);
    return;
  }

  activeBullet = &bullet;
  targetPosition = hitPoint;
  // Keeps the bullet from queuing its own destruction at the target while the camera still needs
  // it; from here on endFlight() destroys it.
  bullet.heldByCamera = true;
  running_ = true;
  // The track rides with the bullet, where the template stands relative to the world origin.
  const Transform& pose = chosen->avaliableTrack->transform();
  trackInstance = copyTrack(*chosen->avaliableTrack, &node, pose.position(), pose.rotation(), true);
  if (chosen->avaliableDolly) dollyInstance = copyCart(*chosen->avaliableDolly);
  showBrain(true);
  // The cart covers its track in the time the bullet would take at its launch speed.
  float speed = 0.0f;
  // A bullet at 180 over a shot of 90 takes 0.5 s, so a track 10 long gives 180 * 10 / 90 = 20
  // units a second. Without a track, speed stays 0 and the cart keeps its own.
  if (trackInstance && d > 0.0f) speed = bullet.GetBulletSpeed() * trackInstance->length() / d;
  if (dollyInstance) dollyInstance->InitDolly(trackInstance.get(), &node, speed);
  // Started last, because the sequence overwrites the launch speed that the cart's speed is worked
  // out from.
  timing_ = startSequence("BulletTiming", timingSequence());
}

Sequence BulletTimeController::timingSequence() {
  if (activeBullet) activeBullet->SetBulletSpeed(kOpeningBulletSpeed);
  setScale(kOpeningTimeScale);
  // Real seconds, since the time scale just set would otherwise stretch the opening.
  co_await RealSeconds(kOpeningSeconds);
  setScale(kFlightTimeScale);
  // The bullet may have gone during the wait.
  if (Bullet* bullet = activeBullet.get()) {
    float left = glm::distance(bullet->transform().position(), targetPosition);
    // The time allowed is in real seconds, so the scale turns it into game time. If the scale were
    // 0.5, 2 real seconds would be 1 game second, and 60 units left would need a speed of 60. The
    // floor of 0.1 prevents a division by zero, and the flight speed is the least the bullet gets.
    float speed = std::max(static_cast<float>(kFlightBulletSpeed),
                           left / (std::max(flightRealSeconds, 0.1f) * kFlightTimeScale));
    // SetBulletSpeed() takes an int, so the fraction is cut: 66.7 becomes 66.
    bullet->SetBulletSpeed(speed);
    // The cart keeps pace: it still covers the rest of its track in the time the bullet needs.
    if (dollyInstance && trackInstance && left > 0.0f)
      if (DollyCart* cart = dollyInstance->cart.get())
        cart->speed = speed * std::max(0.0f, trackInstance->length() - cart->position) / left;
  }
}

void BulletTimeController::Update() {
  if (!running_) return;
  Bullet* bullet = activeBullet.get();
  if (!bullet) {
    // Gone before the target side was reached: wind the sequence up all the same.
    if (!isLastCameraActive) CameraSwitch();
    return;
  }
  float d = glm::distance(bullet->transform().position(), targetPosition);
  // Set again on each frame this near the target, so it also wins over a flight scale that the
  // timing sequence sets late.
  if (d < kCloseDistance) setScale(kCloseTimeScale);
  if (d < distanceToChangeCamera && !isLastCameraActive) CameraSwitch();
}

void BulletTimeController::CameraSwitch() {
  // Update() tests this flag, so setting it here keeps the switch, and with it the finish, to once
  // per flight.
  isLastCameraActive = true;
  destroyCopies();
  Bullet* bullet = activeBullet.get();
  Transform* hit = bullet ? bullet->GetHitEnemyTransform() : nullptr;
  if (hit) {
    // Only the bullet's turn about the vertical axis is kept: one diving 30 degrees on a heading
    // of 90 gives a level track turned by 90. The same rotation serves the clearance test and the
    // copy, so the tested volume matches where the track will stand.
    Quat heading = eulerToQuat(Vec3(0.0f, bullet->transform().eulerAngles().y, 0.0f));
    std::vector<const TargetTrackingSetup*> candidates;
    for (const TargetTrackingSetup& s : enemyTrackingSetup) candidates.push_back(&s);
    if (const TargetTrackingSetup* chosen = choose(candidates, hit, heading)) {
      // No parent this time: the track stands in the world at the target's present position and
      // doesn't move with him.
      trackInstance = copyTrack(*chosen->avaliableTrack, nullptr, hit->position(), heading, false);
      if (chosen->avaliableDolly) dollyInstance = copyCart(*chosen->avaliableDolly);
      if (dollyInstance) dollyInstance->InitDolly(trackInstance.get(), hit, 0.0f);
      if (TimeScaleController* t = timeScaleController.get()) t->SlowDownTime();
    }
  }
  // Started even without a hit transform or a clear track, because the finish is what gives back
  // normal time and ends the flight.
  finish_ = startSequence("BulletFinish", finishSequence());
}

Sequence BulletTimeController::finishSequence() {
  // A negative or non-finite duration becomes 0; an infinite one would never let the flight end.
  float hold =
      std::isfinite(finishingCameraDuration) ? std::max(0.0f, finishingCameraDuration) : 0.0f;
  co_await RealSeconds(hold);
  // The opening's timer mustn't slow the game down again once it is over.
  stopSequence(timing_);
  if (canvasObj) canvasObj->setActive(true);
  if (TouchControlsCanvasObj) TouchControlsCanvasObj->setActive(true);
  endFlight();
}

// Ends a sequence at once, without the HUD: used when a new shot or the scene going away
// cuts one short.
void BulletTimeController::restore() {
  stopSequence(timing_);
  // A finish left waiting from the old flight would wake during the next one and end it early.
  stopSequence(finish_);
  endFlight();
}

// What every end of a flight undoes: the bullet camera, the slow motion, the copied
// tracks and the bullet itself.
void BulletTimeController::endFlight() {
  showBrain(false);
  setScale(1.0f);
  destroyCopies();
  // The bullet may already be queued for destruction, so it isn't queued twice.
  if (Bullet* bullet = activeBullet.get())
    if (!bullet->gameObject().destroyPending()) runtime().destroy(bullet->gameObject());
  isLastCameraActive = false;
  clearTracks.clear();
  targetPosition = Vec3(0.0f);
  activeBullet.reset();
  Bullet::is_golden_bullet = false;
  running_ = false;
}

void BulletTimeController::OnDisable() {
  // The time scale outlives this component, so a flight cut off here must put it back; with no
  // flight running, a scale set by others is left as it is.
  if (running_) restore();
}

}  // namespace rl
