#include "platform/fpskit/NpcRoster.h"

#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"

namespace rl {

bool NpcRoster::registerAgent(NpcAgent& agent) { return agents_.add(agent); }
bool NpcRoster::unregisterAgent(NpcAgent& agent) { return agents_.remove(agent); }
bool NpcRoster::contains(const NpcAgent& agent) const { return agents_.contains(agent); }
std::vector<NpcAgent*> NpcRoster::liveAgents() const { return agents_.live(); }
std::size_t NpcRoster::liveCount() const { return agents_.liveCount(); }

NpcRoster* NpcRoster::find(Runtime& runtime) { return runtime.findObjectOfType<NpcRoster>(); }

}  // namespace rl
