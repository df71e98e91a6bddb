/*
 * Sets a mission's timed bombardment going over the first environment and adds the scenery cars.
 * The shell prefab is registered before the component that refers to it by name.
 */
#include "scenes/BattlefieldScenery.h"

#include "enemies/explose_after_Some_time.h"
#include "level/game_starter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "scenes/BombardmentPrefab.h"
#include "scenes/MissionMapPoints.h"
#include "scenes/SceneryCars.h"

namespace rl {

void addBattlefieldScenery(Runtime& rt, const MissionPointObjects& points, game_starter& starter,
                           const std::function<float(float, float)>& ground) {
  registerBombardmentPrefab(rt);
  GameObject& shelling = rt.createObject("Bombardment");
  explose_after_Some_time& bombardment = shelling.addComponent<explose_after_Some_time>();
  bombardment.exp = kBombardmentShellPrefab;
  // The shells fall where the first environment's soldiers come from, out in the valley.
  if (!points.environments.empty()) bombardment.spawn = points.environments[0].spawningPoints;
  // With no environments in `points`, the spawn stays as the component made it, and the starter
  // still gets its bombardment.
  starter.Bombardment = &bombardment;
  addSceneryCars(rt, ground);
}

}  // namespace rl
