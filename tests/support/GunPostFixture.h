#pragma once
// The mission scene played up to the gun post with the records' own module weights
// (mixed operations on): level 40 opens at the sniper post, goes on to the assault and
// then to the gun post. Soldiers are shot down directly; everything else runs as in play.
#include "MissionFixture.h"

#include "combat/CharacterDamage.h"
#include "platform/fpskit/NpcAgent.h"

#include <vector>

namespace rl::test {

class GunPostFixture : public MissionFixture {
 protected:
  void openMixed(int level) {
    store().setInt("MixedOperations", 1);
    openMission(level);
    tapToStart();
  }

  // Every enemy soldier standing, the module's replacements too.
  std::vector<CharacterDamage*> soldiersStanding() {
    std::vector<CharacterDamage*> out;
    for (CharacterDamage* c : rt().findObjectsOfType<CharacterDamage>())
      if (!c->isDead() && c->gameObject().compareTag("Enemy"))
        if (auto* a = c->getComponent<NpcAgent>(); a && a->enabled()) out.push_back(c);
    return out;
  }
  void killAllSoldiers() {
    for (int round = 0; round < 60; ++round) {
      std::vector<CharacterDamage*> standing = soldiersStanding();
      if (standing.empty()) return;
      for (CharacterDamage* c : standing)
        c->ApplyDamage(1000.0f, axis::kForward, c->transform().position() - axis::kForward * 50.0f, {}, true,
                       false, nullptr, 0.0f);
      frames(1);
    }
  }
  void reachTheGunPost() {
    killAllSoldiers();
    ASSERT_TRUE(waves().switchPending());
    seconds(3.0);
    ASSERT_TRUE(waves().InAssaulterModule);
    for (int round = 0; round < 40 && !waves().switchPending(); ++round) killAllSoldiers();
    ASSERT_TRUE(waves().switchPending());
    seconds(3.0);
    ASSERT_TRUE(waves().InGunnerModule);
  }
};

}  // namespace rl::test
