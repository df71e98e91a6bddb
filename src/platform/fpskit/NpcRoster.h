#pragma once
// The register of soldiers alive in the scene. Soldiers join it when they start and leave
// it when they die or are taken away; whatever asks "who is still fighting" reads it.
#include "platform/core/Component.h"
#include "platform/core/RefList.h"

#include <vector>

namespace rl {

class NpcAgent;

class NpcRoster : public Component {
 public:
  // False when the agent was already registered.
  bool registerAgent(NpcAgent& agent);
  // False when it wasn't registered.
  bool unregisterAgent(NpcAgent& agent);
  bool contains(const NpcAgent& agent) const;
  // Registered agents whose objects still exist, in the order they joined.
  std::vector<NpcAgent*> liveAgents() const;
  std::size_t liveCount() const;

  // The roster of the loaded scenes, or null when there is none.
  static NpcRoster* find(Runtime& runtime);

 private:
  RefList<NpcAgent> agents_;
};

}  // namespace rl
