/*
 * Builds soldiers from a named prefab and keeps a list of them, against which the limit is
 * checked. spawn() tests the limit and the prefab before creating anything, then passes the new
 * agent to registerSpawned(), which ties it to this source.
 */
#include "platform/fpskit/NpcSpawnSource.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"


namespace rl {

NpcAgent* NpcSpawnSource::spawn(std::optional<Vec3> position) {
  if (maxAlive > 0 && static_cast<int>(spawned_.liveCount()) >= maxAlive) return nullptr;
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
    // The object is already in the scene by now, so returning without this would leave it there
    // untracked.
    runtime().destroy(soldier);
    return nullptr;
  }
  registerSpawned(*agent);
  return agent;
}

// The agent's spawner names the last source that registered it; an earlier source's list is not
// touched here.
bool NpcSpawnSource::registerSpawned(NpcAgent& agent) {
  agent.spawner = this;
  agent.spawned = true;
  return spawned_.add(agent);
}

bool NpcSpawnSource::unregisterSpawned(NpcAgent& agent) { return spawned_.remove(agent); }
bool NpcSpawnSource::contains(const NpcAgent& agent) const { return spawned_.contains(agent); }
std::vector<NpcAgent*> NpcSpawnSource::spawnedAgents() const { return spawned_.live(); }
std::size_t NpcSpawnSource::aliveCount() const { return spawned_.liveCount(); }

}  // namespace rl
