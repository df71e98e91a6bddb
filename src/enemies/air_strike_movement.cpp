/*
 * Start() fixes the destination and schedules the departure, Update() flies the aircraft and
 * starts the volley on its first moving frame, and DistroyIt() arrives as a message to end the
 * strike. The count launched_ ties the last two together: it tells the departing aircraft whether
 * a missile went out that could still re-allow the button.
 */
#include "enemies/air_strike_movement.h"

#include "combat/CharacterDamage.h"
#include "enemies/Messages.h"
#include "enemies/MissileMovement.h"
#include "level/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"

namespace rl {

void air_strike_movement::OnEnable() {
  // The flag is static, shared by all missiles, so it has to be cleared before this strike's
  // volley flies.
  MissileMovement::Once = false;  // one boom per strike
}

void air_strike_movement::Start() {
  // Copied once, so moving the marker later does not bend the flight.
  if (MyDestPos) DestPos = MyDestPos->transform().position();
  if (MyDestPos && runtime().findWithTag("Player")) {
    can_move = true;
    invoke(msg::enemies::DistroyIt, kFlightSeconds);
  } else {
    log::warn("air_strike_movement: no {}; the aircraft stays grounded", MyDestPos ? "player" : "destination");
    runtime().destroy(gameObject(), kIdleSeconds);
  }
}

void air_strike_movement::Update() {
  if (!can_move) return;
  const float step = kSpeed * runtime().time().deltaTime();
  // At 40 units a second for 10 s the aircraft covers at most 400 units; a farther marker is not
  // reached.
  transform().setPosition(moveTowards(transform().position(), DestPos, step));
  if (!ThrowMissilesCalled) {
    ThrowMissilesCalled = true;
    startSequence("volley", volley());
  }
}

Sequence air_strike_movement::volley() {
  // By the time the launch point is read, the aircraft has had a frame to move.
  co_await NextFrame{};
  const Transform* from = MissileSpawnPos ? &MissileSpawnPos->transform() : &transform();
  const Prefab* missile = MissileToThrow.empty() ? nullptr : runtime().findPrefab(MissileToThrow);
  if (!missile) {
    log::error("air_strike_movement: no missile prefab \"{}\"", MissileToThrow);
    co_return;
  }
  for (CharacterDamage* soldier : runtime().findObjectsOfType<CharacterDamage>()) {
    NpcAgent* agent = soldier->AIComponent ? soldier->AIComponent.get() : soldier->getComponent<NpcAgent>();
    // Companions and soldiers whose agent is missing or disabled draw no missile.
    if (!agent || !agent->enabled() || soldier->IsCompanion) continue;
    GameObject& m = runtime().instantiate(*missile, from->position(), from->rotation());
    if (auto* flight = m.getComponent<MissileMovement>()) flight->MyDestObj = &soldier->gameObject();
    ++launched_;
  }
}

// The count is also zero when the missile prefab was not found, so a failed volley gives the
// button back too.
void air_strike_movement::DistroyIt() {
  // Nobody was hit, so no blast will ever re-allow the button: the wave system does it as
  // the aircraft leaves.
  if (launched_ == 0)
    if (GameObject* waves = runtime().findWithTag("wavesystem")) waves->sendMessage(msg::level::AllowAirStrike);
  runtime().destroy(gameObject());
}

}  // namespace rl
