#pragma once
// A dial for the thumb beside the scope button: pressed, it follows the finger that took
// it, and dragging down turns the knob clockwise, up to 155 degrees, filling the arc. The
// height of the very first touch is the reference for every later drag. While it holds
// a finger it tells the player object that finger is not for moving ("do_not_move"), and
// it passes its value, in percent of the reference height, to the object tagged "gun".
#include "hud/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

#include <cstdint>

namespace rl {

class GameObject;
class Image;

class radial_slider_zoom : public Component, public IPointerDownHandler {
 public:
  static constexpr float kSweepDegrees = 155.0f;

  Ref<GameObject> player_obj;
  bool can_save_value = false;
  bool touch_start = false;
  int64_t slider_finger_id = -1;
  float start_pos_val = 0.0f;
  float final_change = 0.0f;
  float value = 0.0f;
  Ref<Image> bar;         // the arc, a radial fill
  Ref<GameObject> button; // the knob, turned with the value
  // Where the knob rides round the dial's centre (reference pixels), when it is placed
  // along the arc as well as turned; 0 leaves it where it is.
  float knobRadius = 0.0f;

  void onPointerDown(const PointerEvent& event) override;
  void OnPointerDown() { can_save_value = true; }
  void value_change(float v);
  void not_move_at_this_id(int) {}

  void Start() override;
  void LateUpdate() override;

  RL_MESSAGES(radial_slider_zoom, {msg::hud::value_change, &radial_slider_zoom::value_change},
              {msg::hud::not_move_at_this_id, &radial_slider_zoom::not_move_at_this_id})

 private:
  void release();
  static float heightOf(float y);
};

}  // namespace rl
