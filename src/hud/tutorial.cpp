/*
 * Records the tutorial as done in the preferences at start and hides whichever of its panels are
 * set.
 */
#include "hud/tutorial.h"

#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

void tutorial::Start() {
  prefs().setInt(PrefKeys::tut.name, kDone);
  for (const Ref<GameObject>& panel : {move_tut_panel, zoom_btn_panel, shoot_tut_panel})
    if (panel) panel->setActive(false);
}

}  // namespace rl
