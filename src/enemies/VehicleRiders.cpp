/*
 * Start() seats the riders as children of the vehicle with navigation and attacks switched off,
 * and dismount() undoes all three for those still alive. Update() only waits for the driver to
 * halt. The link between the two ends is riders_, and dismounted_ makes getting down a single
 * event whether Update() or an outside caller asks for it.
 */
#include "enemies/VehicleRiders.h"

#include "combat/CharacterDamage.h"
#include "enemies/EnemyVehicleHealth.h"
#include "enemies/VehicleDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/nav/NavAgent.h"

#include <algorithm>

namespace rl {

void VehicleRiders::Start() {
  if (seats.empty()) return;
  const Prefab* prefab = riderPrefab.empty() ? nullptr : runtime().findPrefab(riderPrefab);
  if (!prefab) {
    log::warn("vehicle '{}': no rider prefab \"{}\"; it drives empty", gameObject().name(), riderPrefab);
    return;
  }
  for (const Vec3& seat : seats) {
    GameObject& rider = runtime().instantiate(*prefab, &transform());
    rider.transform().setLocalPosition(seat);
    rider.transform().setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Carried, not walking: out of the crowd until he gets down.
    if (auto* nav = rider.getComponent<NavAgent>()) nav->setEnabled(false);
    if (auto* agent = rider.getComponent<NpcAgent>()) agent->allowAttack = false;
    if (auto* damage = rider.getComponent<CharacterDamage>()) {
      damage->countedByWaves = false;
      // dismount() walks this list, so a rider prefab needs a CharacterDamage to be let down
      // again.
      riders_.emplace_back(damage);
    }
  }
}

void VehicleRiders::Update() {
  if (dismounted_ || riders_.empty()) return;
  if (auto* driver = getComponent<VehicleDriver>(); driver && driver->halted()) dismount();
}

void VehicleRiders::dismount() {
  if (dismounted_) return;
  dismounted_ = true;
  EnemyVehicleHealth* health = getComponent<EnemyVehicleHealth>();
  for (const auto& rider : riders_) {
    // The reference may have emptied since boarding if the rider was destroyed.
    if (!rider) continue;
    // Off the vehicle's roll: its end no longer takes him.
    if (health) std::erase(health->ChildAI, rider);
    // A dead rider is struck off the roll above but stays attached to the vehicle.
    if (rider->isDead()) continue;
    Transform& t = rider->transform();
    // Read before the parent is cleared, since afterwards the local position would be the world
    // one.
    const Vec3 seat = t.localPosition();
    const Vec3 side = transform().right() * (seat.x < 0.0f ? -1.0f : 1.0f);
    // The seat's x picks only the side, and its height is dropped. A seat at x -1, z -2 with
    // getDownBeside 3 puts him 3 m left of the vehicle's origin and 2 m behind it, level with that
    // origin.
    const Vec3 ground = transform().position() + side * getDownBeside + transform().forward() * seat.z;
    t.setParent(nullptr, true);
    t.setPosition(ground);
    t.setRotation(transform().rotation());
    if (auto* nav = rider->getComponent<NavAgent>()) {
      nav->setEnabled(true);
      nav->warp(ground);
    }
    if (auto* agent = rider->getComponent<NpcAgent>()) agent->allowAttack = true;
  }
}

}  // namespace rl
