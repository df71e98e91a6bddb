/*
 * Tracks the player's health and runs the timed effects by comparing stored deadlines with
 * unscaled time, so slow motion doesn't stretch them. Awake settles the limits that damage and
 * healing rely on. Damage passes through armour to the hit points and, at 0, into death, which
 * closes the scope and ends slow motion before the listeners hear of it; reinitialise brings the
 * body back. The scope panel, hit marker and bullet time each keep an end time that Update checks.
 */
#include "platform/fpskit/PlayerBody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/Messages.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"


#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// A number the body can take as an amount: finite and above zero.
bool usableAmount(float v) { return std::isfinite(v) && v > 0.0f; }

// A reference that yields no object is skipped, so a scene may leave HUD objects unset.
void showObject(const Ref<GameObject>& object, bool show) {
  if (GameObject* o = object.get()) o->setActive(show);
}

}  // namespace

void PlayerBody::Awake() {
  float saved = armourKey.empty() ? kDefaultArmour : prefs().getFloat(armourKey, kDefaultArmour);
  // A saved 0 is accepted: the maximum is then 0 too, and ApplyArmour can't raise the armour above
  // it.
  if (!std::isfinite(saved) || saved < 0.0f) {
    log::warn("PlayerBody: saved {} = {} is not usable; using {}", armourKey, saved, kDefaultArmour);
    saved = kDefaultArmour;
  }
  armour = maxArmour = saved;
  if (!std::isfinite(maxHitPoints) || maxHitPoints <= 0.0f) {
    log::warn("PlayerBody: maximum hit points {} is not usable; using 100", maxHitPoints);
    maxHitPoints = 100.0f;
  }
  // The maximum must be settled first, as it is the upper bound here. NaN is replaced beforehand
  // because a clamp would let it through.
  hitPoints = std::clamp(std::isfinite(hitPoints) ? hitPoints : maxHitPoints, 0.0f, maxHitPoints);
  normalFixedStep_ = runtime().time().fixedDeltaTime();
}

double PlayerBody::realNow() const { return runtime().time().unscaledTime(); }

void PlayerBody::ApplyDamage(float damage, const Vec3& sourcePosition) {
  if (dead_ || invulnerable) return;
  if (!usableAmount(damage)) {
    if (!std::isfinite(damage)) log::warn("PlayerBody: ignoring damage {}", damage);
    return;
  }
  // With armour 30, damage 50 takes 30 from the armour and 20 from the hit points. The inner max
  // keeps negative armour from adding to the damage.
  float absorbed = std::min(std::max(armour, 0.0f), damage);
  armour -= absorbed;
  float toHealth = damage - absorbed;
  hitPoints = std::max(0.0f, hitPoints - toHealth);

  if (DamageIndicator* indicator = damageIndicator.get()) indicator->registerHit(sourcePosition);
  if (GameObject* overlay = painOverlay.get())
    overlay->sendMessage(msg::fpskit::FadeIn, painFadeLength);
  for (auto& listener : onDamaged)
    if (listener) listener(damage);

  if (hitPoints <= 0.0f) die();
}

void PlayerBody::die() {
  if (dead_) return;
  // Set before the listeners run, so damage dealt from inside one returns early and can't start a
  // second death.
  dead_ = true;
  hitPoints = 0.0f;
  // The scope and slow motion would otherwise outlive the player.
  if (zoomed) setZoomed(false);
  stopBulletTime();
  log::info("PlayerBody: the player died at {:.1f} s of game time ({} lives on the counter)", runtime().time().time(), lives);
  // Copy: a listener may add or remove listeners.
  auto listeners = onDeath;
  for (auto& listener : listeners)
    if (listener) listener();
}

void PlayerBody::ApplyHeal(float amount) {
  if (dead_ || !usableAmount(amount)) return;
  hitPoints = std::min(maxHitPoints, hitPoints + amount);
}

void PlayerBody::ApplyArmour(float amount) {
  if (dead_ || !usableAmount(amount)) return;
  armour = std::min(maxArmour, armour + amount);
}

void PlayerBody::reinitialise() {
  dead_ = false;
  hitPoints = maxHitPoints;
  armour = maxArmour;
  setZoomed(false);
  stopBulletTime();
  hitMarkerUntil_ = -1.0;
  showObject(hitMarker, false);
}

void PlayerBody::refreshHitMarker() {
  // Each hit moves the deadline on, so quick hits keep the marker up without a gap.
  hitMarkerUntil_ = realNow() + hitMarkerTime;
  showObject(hitMarker, true);
}

bool PlayerBody::toggleZoom() {
  if (dead_) return false;
  double now = realNow();
  // Only presses that toggle are timed here; direct setZoomed calls neither wait for the interval
  // nor restart it.
  if (now - lastZoomToggle_ < kZoomToggleInterval) return false;
  lastZoomToggle_ = now;
  setZoomed(!zoomed);
  return true;
}

void PlayerBody::setZoomed(bool zoom) {
  zoomed = zoom;
  applyZoomHud(zoom);
}

void PlayerBody::applyZoomHud(bool zoom) {
  if (zoom) {
    // The HUD object goes at once; the scope panel replaces the weapon view a moment later.
    showObject(zoomHudObject, false);
    zoomPanelAt_ = realNow() + std::max(0.0f, scopePanelDelay);
    // Without a delay the panel opens within this call instead of waiting for the next Update.
    if (scopePanelDelay <= 0.0f) {
      zoomPanelAt_ = -1.0;
      showObject(scopePanel, true);
      showObject(weaponCamera, false);
    }
  } else {
    zoomPanelAt_ = -1.0;
    showObject(zoomHudObject, true);
    showObject(weaponCamera, true);
    showObject(scopePanel, false);
  }
}

void PlayerBody::startBulletTime(float realSeconds) {
  if (!usableAmount(realSeconds)) return;
  Time& time = runtime().time();
  // Saved only when none is running, because the current step is already shrunk during slow
  // motion. At scale 0.3 a step of 0.02 becomes 0.006; saving that on an extension would shrink it
  // again to 0.0018 and lose the normal step.
  if (!inBulletTime()) normalFixedStep_ = time.fixedDeltaTime();
  double until = realNow() + realSeconds;
  bulletTimeUntil_ = std::max(bulletTimeUntil_, until);
  float scale = std::clamp(std::isfinite(bulletTimeScale) ? bulletTimeScale : 0.3f, 0.01f, 1.0f);
  time.setTimeScale(scale);
  // Physics keeps its smoothness in slow motion: the step shrinks with the scale.
  time.setFixedDeltaTime(normalFixedStep_ * scale);
}

void PlayerBody::stopBulletTime() {
  // Without this check, calls made when no bullet time runs would reset a time scale set
  // elsewhere.
  if (!inBulletTime()) return;
  bulletTimeUntil_ = 0.0;
  restoreTime();
}

void PlayerBody::restoreTime() {
  Time& time = runtime().time();
  time.setTimeScale(1.0f);
  time.setFixedDeltaTime(normalFixedStep_);
}

void PlayerBody::Update() {
  double now = realNow();
  if (inBulletTime() && now >= bulletTimeUntil_) stopBulletTime();

  if (readZoomInput && !dead_) {
    auto& input = runtime().system<InputSystem>();
    if (input.getButtonDown("Fire2")) toggleZoom();
  }
  if (zoomPanelAt_ >= 0.0 && now >= zoomPanelAt_) {
    zoomPanelAt_ = -1.0;
    if (zoomed) {
      showObject(zoomHudObject, false);
      showObject(scopePanel, true);
      showObject(weaponCamera, false);
    }
  }
  if (hitMarkerUntil_ >= 0.0 && now >= hitMarkerUntil_) {
    hitMarkerUntil_ = -1.0;
    showObject(hitMarker, false);
  }
}

void PlayerBody::OnDisable() {
  // Slow motion must not stay on when the player object goes away.
  stopBulletTime();
}

}  // namespace rl
