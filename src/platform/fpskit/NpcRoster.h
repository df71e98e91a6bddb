#pragma once
// The register of soldiers alive in the scene. Soldiers join it when they start and leave
// it when they die or are taken away; whatever asks "who is still fighting" reads it.
// It also rations the fire: with `maxFiring` set, no more than that many soldiers shoot
// bursts at the same time, the others wait for a turn.
#include "platform/core/Component.h"
#include "platform/core/RefList.h"
#include "platform/fpskit/NpcShooter.h"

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

  // Soldiers allowed to be in a burst at once; 0 or less: no limit.
  int maxFiring = 0;
  // A turn to fire a burst: true when the shooter holds one already or a turn is free
  // (then he holds it until releaseFireTurn, his death or his removal).
  bool claimFireTurn(NpcShooter& shooter);
  void releaseFireTurn(const NpcShooter& shooter);
  std::size_t firingCount() const { return firing_.liveCount(); }

  // The roster of the loaded scenes, or null when there is none.
  static NpcRoster* find(Runtime& runtime);

 private:
  RefList<NpcAgent> agents_;
  RefList<NpcShooter> firing_;
};

}  // namespace rl
