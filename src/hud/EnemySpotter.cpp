/*
 * Switches soldiers' markers on and off each frame, using the marker's own enabled flag as the
 * record of who is spotted. Update first marks whoever fired a new hit at the player, then tests
 * the remaining unmarked soldiers for sight. Both passes read the list that markers() rebuilds,
 * and both leave out the dead and companions.
 */
#include "hud/EnemySpotter.h"

#include "combat/CharacterDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/fx/NavigationMarker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// The layers that hide a soldier from the eye: everything but debris, the held weapon,
// water and the player's own colliders.
constexpr uint32_t kSightBlockers = ~((1u << 2) | (1u << 4) | (1u << 8) | (1u << 11) | (1u << 20));
constexpr int kSoldierLayer = 13;

CharacterDamage* soldierOf(const NavigationMarker& marker) {
  return marker.gameObject().getComponentInParent<CharacterDamage>();
}

// Climbs from the object through its parents, so the root itself counts as below it.
bool isBelow(const GameObject* object, const GameObject& root) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

}  // namespace

// Refills and returns the one shared list, so calling it again while looping over the result would
// break that loop.
const std::vector<Ref<NavigationMarker>>& EnemySpotter::markers() {
  markers_.clear();
  for (NavigationMarker* m : NavigationMarker::awake())
    if (&m->runtime() == &runtime()) markers_.emplace_back(m);
  return markers_;
}

bool EnemySpotter::spotted(const NavigationMarker& marker) { return marker.enabled(); }

// The cheap tests come first, range and then screen bounds, so the ray is cast only for a head
// that is in view.
bool EnemySpotter::inSight(const Camera& camera, const Vec3& head, const GameObject& soldier) const {
  const Vec3 eye = camera.transform().position();
  const Vec3 to = head - eye;
  const float distance = glm::length(to);
  // The lower bound also keeps the division by distance below from blowing up.
  if (!std::isfinite(distance) || distance < 1e-3f || distance > spotRange) return false;
  const Vec3 onScreen = camera.worldToScreenPoint(head);
  if (onScreen.z <= camera.nearClip || onScreen.x < 0.0f || onScreen.y < 0.0f ||
      onScreen.x > static_cast<float>(Screen::width) || onScreen.y > static_cast<float>(Screen::height))
    return false;
  auto* physics = runtime().findSystem<PhysicsWorld>();
  // Without physics nothing can block the view, so being on screen is enough.
  if (!physics) return true;
  // The first solid thing along the line: him (any of his parts), or nothing before him.
  auto hit = physics->raycast(eye, to / distance, distance + 0.3f, kSightBlockers);
  if (!hit) return true;
  // Another soldier standing in front hides this one, even when he is within the 0.3 m allowance.
  if (hit->gameObject && hit->gameObject->layer() == kSoldierLayer) return isBelow(hit->gameObject, soldier);
  // Something hit this close to the head doesn't count as cover: for a head at 50 m, a surface at
  // 49.8 m passes and one at 49.5 m hides him.
  return hit->distance >= distance - 0.3f;
}

void EnemySpotter::markShooters() {
  DamageIndicator* indicator = hits.get();
  if (!indicator) return;
  std::vector<const GameObject*> now;
  std::vector<Vec3> fresh;
  for (const auto& h : indicator->hits()) {
    const GameObject* arc = h.arc.get();
    now.push_back(arc);
    // A hit counts as fresh only in the first frame its arc is listed; otherwise one shot would
    // mark soldiers for as long as its arc stays up.
    if (std::find(seen_.begin(), seen_.end(), arc) == seen_.end()) fresh.push_back(h.source);
  }
  // Replacing the list, rather than adding to it, drops arcs that have gone.
  seen_ = std::move(now);
  if (fresh.empty()) return;
  for (const Vec3& source : fresh) {
    NavigationMarker* nearest = nullptr;
    float best = shooterRadius;
    for (const Ref<NavigationMarker>& r : markers()) {
      NavigationMarker* m = r.get();
      if (!m || !m->gameObject().activeInHierarchy()) continue;
      CharacterDamage* soldier = soldierOf(*m);
      if (!soldier || soldier->isDead() || soldier->IsCompanion) continue;
      const float d = glm::length(m->markedPoint() - source);
      // Strictly nearer wins: with heads 1.5 m and 3 m from the source only the first is marked,
      // and with none inside shooterRadius nobody is.
      if (d < best) {
        best = d;
        nearest = m;
      }
    }
    if (nearest) nearest->setEnabled(true);
  }
}

void EnemySpotter::Update() {
  markShooters();
  Camera* camera = view ? view.get() : Camera::main();
  for (const Ref<NavigationMarker>& r : markers()) {
    NavigationMarker* m = r.get();
    if (!m || !m->gameObject().activeInHierarchy()) continue;
    CharacterDamage* soldier = soldierOf(*m);
    if (!soldier) continue;
    if (soldier->isDead() || soldier->IsCompanion) {
      if (m->enabled()) m->setEnabled(false);  // the marker goes as he falls
      continue;
    }
    // A soldier already marked is not tested again, which saves his ray and keeps him marked
    // behind cover.
    if (m->enabled() || !camera) continue;
    if (inSight(*camera, m->markedPoint(), soldier->gameObject())) m->setEnabled(true);
  }
}

}  // namespace rl
