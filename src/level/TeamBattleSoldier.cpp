#include "level/TeamBattleSoldier.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/fpskit/PlayerBody.h"

namespace rl {

void TeamBattleSoldier::Start() {
  if (auto* agent = getComponent<NpcAgent>(); agent && agent->shooter) agent->shooter->hitsSoldiers = true;
  pickTarget();
}

void TeamBattleSoldier::Update() {
  untilNext_ -= runtime().time().deltaTime();
  if (untilNext_ > 0.0f) return;
  untilNext_ = pickInterval;
  pickTarget();
}

NpcRoster* TeamBattleSoldier::roster() {
  if (!roster_) roster_ = NpcRoster::find(runtime());
  return roster_.get();
}

GameObject* TeamBattleSoldier::player() {
  if (!player_ || player_->destroyPending() || !player_->activeInHierarchy() || player_->tag() != "Player")
    player_ = runtime().findWithTag("Player");
  return player_.get();
}

void TeamBattleSoldier::pickTarget() {
  NpcAgent* self = getComponent<NpcAgent>();
  if (!self || !self->enabled()) return;
  const Vec3 at = transform().position();
  NpcAgent* best = nullptr;
  float bestDistance = reach;
  if (NpcRoster* roster = this->roster())
    for (NpcAgent* other : roster->liveAgents()) {
      if (other == self || other->factionNum == self->factionNum || !other->enabled() ||
          !other->gameObject().activeInHierarchy())
        continue;
      float d = glm::distance(at, other->transform().position());
      if (d < bestDistance) {
        bestDistance = d;
        best = other;
      }
    }
  // The enemy side fights the player as well, when he is the nearer.
  const bool enemySide = self->factionNum != 0;
  GameObject* player = enemySide ? this->player() : nullptr;
  const PlayerBody* body = player ? player->getComponent<PlayerBody>() : nullptr;
  const bool playerNearer = body && !body->isDead() &&
                            glm::distance(at, player->transform().position()) <= bestDistance;
  if (!best || playerNearer) {
    if (enemySide || !best) {
      // An empty target is the player (for a companion: nobody to fight, so no firing).
      self->target.reset();
      self->targetAgent.reset();
      if (!enemySide) self->allowAttack = false;
    }
    return;
  }
  self->target = &best->transform();
  self->targetAgent = best;
  self->targetEyeHeight = best->eyeHeight;
  // The wave system says when the enemies may fire (it holds them in a pause); the
  // companions fire whenever they have a foe.
  if (!enemySide) self->allowAttack = true;
}

}  // namespace rl
