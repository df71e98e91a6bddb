#pragma once
// A bar that shows a value from 0 to 100: its foreground shrinks toward the bar's left
// end (a foreground 3 units long, centred on the bar).
#include "hud/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class Image;

class health_bar_controller : public Component {
 public:
  Ref<GameObject> fg_object;
  Ref<Image> fg_image_bar;

  void change_health(int value);

  void Awake() override;

  RL_MESSAGES(health_bar_controller, {msg::hud::change_health, &health_bar_controller::change_health})
};

}  // namespace rl
