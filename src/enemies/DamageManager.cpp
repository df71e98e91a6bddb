/*
 * Wears an object down hit by hit: each hit may sound first, then lowers HP, and the one that
 * brings HP to 0 or below leaves the effect and destroys the object. From 100, hits of 60 and 40
 * leave 40, then 0.
 */
#include "enemies/DamageManager.h"

#include "audio/GovernedClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

namespace rl {

void DamageManager::Start() {
  parent = runtime().find("parent");
}

void DamageManager::ApplyDamage(int damage) {
  if (HP < 0 || broken_) return;
  Runtime& rt = runtime();
  const Vec3 at = transform().position();
  if (auto clip = Random::pick(HitSound); clip && *clip) playGovernedAt(rt, *clip, at);
  HP -= damage;
  if (HP > 0) return;
  broken_ = true;
  if (const Prefab* effect = rt.findPrefab(Effect)) {
    GameObject& left = rt.instantiate(*effect, at, transform().rotation());
    if (parent) left.transform().setParent(&parent->transform(), true);
  }
  rt.destroy(gameObject());
}

}  // namespace rl
