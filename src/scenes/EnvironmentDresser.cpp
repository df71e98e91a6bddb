/*
 * Splits dressing in two: the root gets its look straight away, while the scenery waits in a
 * component whose OnEnable calls dressEnvironment. That component shares ownership of the terrain
 * and looks.
 */
#include "scenes/EnvironmentDresser.h"

#include "level/EnvironmentLooks.h"
#include "level/MissionTerrain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "scenes/EnvironmentDressing.h"
#include "scenes/EnvironmentLook.h"

namespace rl {

void EnvironmentDresser::OnEnable() {
  if (dressed_) return;
  // Set before the check, so a root without data logs its error once and is not tried again.
  dressed_ = true;
  if (!terrain || !looks) {
    log::error("environment dressing: '{}' has no terrain or looks to dress by; it stays bare", label);
    return;
  }
  dressEnvironment(runtime(), label, transform(), *terrain, *looks);
}

void dressEnvironmentWhenShown(const std::string& label, Transform& root,
                               std::shared_ptr<const MissionTerrain> terrain,
                               std::shared_ptr<const EnvironmentLooks> looks) {
  GameObject& o = root.gameObject();
  EnvironmentLook* look = o.getComponent<EnvironmentLook>();
  if (!look) look = &o.addComponent<EnvironmentLook>();
  // Read here, before looks is moved into the dresser below.
  if (looks) look->look = looks->find(label);
  EnvironmentDresser& dresser = o.addComponent<EnvironmentDresser>();
  dresser.label = label;
  dresser.terrain = std::move(terrain);
  dresser.looks = std::move(looks);
}

}  // namespace rl
