#include "platform/fpskit/NpcRoster.h"

#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"

#include <algorithm>

namespace rl {

void NpcRoster::prune() const {
  std::erase_if(agents_, [](const Ref<NpcAgent>& a) { return !a || a->gameObject().destroyPending(); });
}

bool NpcRoster::registerAgent(NpcAgent& agent) {
  prune();
  if (contains(agent)) return false;
  agents_.emplace_back(agent);
  return true;
}

bool NpcRoster::unregisterAgent(NpcAgent& agent) {
  auto it = std::find_if(agents_.begin(), agents_.end(), [&](const Ref<NpcAgent>& a) { return a == &agent; });
  if (it == agents_.end()) return false;
  agents_.erase(it);
  return true;
}

bool NpcRoster::contains(const NpcAgent& agent) const {
  return std::any_of(agents_.begin(), agents_.end(), [&](const Ref<NpcAgent>& a) { return a.get() == &agent; });
}

std::vector<NpcAgent*> NpcRoster::liveAgents() const {
  prune();
  std::vector<NpcAgent*> out;
  out.reserve(agents_.size());
  for (const Ref<NpcAgent>& a : agents_) out.push_back(a.get());
  return out;
}

NpcRoster* NpcRoster::find(Runtime& runtime) { return runtime.findObjectOfType<NpcRoster>(); }

}  // namespace rl
