/*
 * Keeps the list of registered soldiers and the list of shooters holding a turn to fire. Both are
 * lists of references, and the queries pass straight through to them.
 */
#include "platform/fpskit/NpcRoster.h"

#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcShooter.h"

namespace rl {

bool NpcRoster::registerAgent(NpcAgent& agent) { return agents_.add(agent); }
bool NpcRoster::unregisterAgent(NpcAgent& agent) { return agents_.remove(agent); }
bool NpcRoster::contains(const NpcAgent& agent) const { return agents_.contains(agent); }
std::vector<NpcAgent*> NpcRoster::liveAgents() const { return agents_.live(); }
std::size_t NpcRoster::liveCount() const { return agents_.liveCount(); }

// Turns are recorded even without a limit, so firingCount() stays true. With maxFiring 2 and two
// enabled holders, a third shooter gets false and has to ask again.
bool NpcRoster::claimFireTurn(NpcShooter& shooter) {
  if (firing_.contains(shooter)) return true;
  if (maxFiring > 0) {
    // A shooter switched off mid-burst (dead, stopped) gives his turn back.
    for (NpcShooter* s : firing_.live())
      if (!s->isActiveAndEnabled()) firing_.remove(*s);
    if (static_cast<int>(firing_.liveCount()) >= maxFiring) return false;
  }
  firing_.add(shooter);
  return true;
}

void NpcRoster::releaseFireTurn(const NpcShooter& shooter) {
  firing_.remove(shooter);
}

NpcRoster* NpcRoster::find(Runtime& runtime) { return runtime.findObjectOfType<NpcRoster>(); }

}  // namespace rl
