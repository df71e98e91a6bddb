#pragma once
// The old first-mission tutorial (moving, the zoom button, shooting): it is retired and
// only marks itself done at its first frame, so none of its panels ever shows.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;

class tutorial : public Component {
 public:
  static constexpr int kDone = 100;

  Ref<GameObject> move_tut_panel, zoom_btn_panel, shoot_tut_panel;

  void Start() override;
};

}  // namespace rl
