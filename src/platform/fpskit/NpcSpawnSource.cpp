#include "platform/fpskit/NpcSpawnSource.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"

#include <algorithm>

namespace rl {

void NpcSpawnSource::prune() const {
  std::erase_if(spawned_, [](const Ref<NpcAgent>& a) { return !a || a->gameObject().destroyPending(); });
}

NpcAgent* NpcSpawnSource::spawn(std::optional<Vec3> position) {
  prune();
  if (maxAlive > 0 && static_cast<int>(spawned_.size()) >= maxAlive) return nullptr;
  const Prefab* prefab = runtime().findPrefab(prefabName);
  if (!prefab) {
    log::error("fpskit: spawn source '{}' has no prefab '{}'", name(), prefabName);
    return nullptr;
  }
  GameObject& soldier =
      runtime().instantiate(*prefab, position.value_or(transform().position()), transform().rotation());
  NpcAgent* agent = soldier.getComponentInChildren<NpcAgent>(true);
  if (!agent) {
    log::error("fpskit: prefab '{}' of spawn source '{}' has no NpcAgent; removed", prefabName, name());
    runtime().destroy(soldier);
    return nullptr;
  }
  registerSpawned(*agent);
  return agent;
}

bool NpcSpawnSource::registerSpawned(NpcAgent& agent) {
  prune();
  agent.spawner = this;
  agent.spawned = true;
  if (contains(agent)) return false;
  spawned_.emplace_back(agent);
  return true;
}

bool NpcSpawnSource::unregisterSpawned(NpcAgent& agent) {
  auto it = std::find_if(spawned_.begin(), spawned_.end(), [&](const Ref<NpcAgent>& a) { return a == &agent; });
  if (it == spawned_.end()) return false;
  spawned_.erase(it);
  return true;
}

bool NpcSpawnSource::contains(const NpcAgent& agent) const {
  return std::any_of(spawned_.begin(), spawned_.end(), [&](const Ref<NpcAgent>& a) { return a.get() == &agent; });
}

std::vector<NpcAgent*> NpcSpawnSource::spawnedAgents() const {
  prune();
  std::vector<NpcAgent*> out;
  for (const Ref<NpcAgent>& a : spawned_) out.push_back(a.get());
  return out;
}

}  // namespace rl
