#pragma once
// A place soldiers come from: it builds them from a prefab at its own position (or a point
// given), keeps track of the ones it brought in while they live, and can be asked to keep
// no more than a number of them alive at once.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"
#include "platform/core/RefList.h"

#include <optional>
#include <string>
#include <vector>

namespace rl {

class NpcAgent;

class NpcSpawnSource : public Component {
 public:
  std::string prefabName = "soldier";
  int maxAlive = 0;  // 0: no limit

  // Builds one soldier from the prefab at `position` (the source's own position when not
  // given), facing the source's way. Null, with a log line, when the prefab is unknown,
  // has no NpcAgent, or the limit is reached.
  NpcAgent* spawn(std::optional<Vec3> position = std::nullopt);
  // Takes an agent this source brought in (or any other) into its list.
  bool registerSpawned(NpcAgent& agent);
  bool unregisterSpawned(NpcAgent& agent);
  bool contains(const NpcAgent& agent) const;
  std::vector<NpcAgent*> spawnedAgents() const;
  std::size_t aliveCount() const;

 private:
  RefList<NpcAgent> spawned_;
};

}  // namespace rl
