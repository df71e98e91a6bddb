/*
 * Each LateUpdate reads the mount and the heat of the weapon in hand and copies them into the
 * panel's bar, label, markers and stop lights. Nothing past the panel switch runs while the gun is
 * off its mount. Every widget reference is optional and tested before use.
 */
#include "hud/MountedGunHud.h"

#include "combat/GunHeat.h"
#include "combat/GunMount.h"
#include "combat/WeaponBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
const Vec4 kStopIdle{1.0f, 1.0f, 1.0f, 0.35f};
const Vec4 kStopHit{0.95f, 0.20f, 0.14f, 1.0f};

void light(const Ref<Image>& stop, bool on) {
  if (stop) stop->color = on ? kStopHit : kStopIdle;
}
}  // namespace

// Walks from the rack's current object to its WeaponBehavior to its heat, giving null as soon as a
// link is missing; the bar then reads empty and green.
GunHeat* MountedGunHud::heldHeat() const {
  GameObject* held = rack ? rack->currentObject() : nullptr;
  WeaponBehavior* weapon = held ? held->getComponent<WeaponBehavior>() : nullptr;
  return weapon ? weapon->heat.get() : nullptr;
}

void MountedGunHud::LateUpdate() {
  const bool mounted = mount && mount->mounted();
  // shown_ starts at -1, which matches neither 0 nor 1, so the first pass always sets the panel;
  // later passes touch it only on a change.
  if (static_cast<int>(mounted) != shown_) {
    shown_ = mounted;
    if (panel) panel->setActive(mounted);
  }
  if (!mounted) return;

  const GunHeat* heat = heldHeat();
  const float h = heat ? std::clamp(heat->heat(), 0.0f, 1.0f) : 0.0f;
  const bool locked = heat && heat->overheated();
  if (heatFill) {
    heatFill->setFillAmount(h);
    heatFill->color = locked     ? Vec4{0.95f, 0.20f, 0.14f, 1}
                      : h > 0.7f ? Vec4{0.98f, 0.52f, 0.12f, 1}
                      : h > 0.4f ? Vec4{0.98f, 0.80f, 0.20f, 1}
                                 : Vec4{0.40f, 0.85f, 0.40f, 1};
  }
  if (overheatedLabel) {
    // Up the moment the barrel locks, then blinking twice a second while it stays locked.
    const double now = runtime().time().unscaledTime();
    // A negative lockedSince_ means no lock is being timed. Starting the phase at the lock makes
    // the label visible at once: 0.6 s in, fmod gives 0.1, shown; at 0.4 s it is hidden.
    if (!locked) lockedSince_ = -1.0;
    else if (lockedSince_ < 0.0) lockedSince_ = now;
    overheatedLabel->setActive(locked && std::fmod(now - lockedSince_, 0.5) < 0.32);
  }
  if (traverseMarker)
    traverseMarker->anchoredPosition.x = mount->traverse() * traverseHalfWidth;
  // Negated because y grows downwards here, so a positive elevation lifts the marker.
  if (elevationMarker)
    elevationMarker->anchoredPosition.y = -mount->elevation() * elevationHalfHeight;
  light(leftStop, mount->traverseStop() < 0);
  light(rightStop, mount->traverseStop() > 0);
  light(topStop, mount->elevationStop() > 0);
  light(bottomStop, mount->elevationStop() < 0);
}

}  // namespace rl
