/*
 * Turns one finger's vertical drag into a dial value. A press only arms the dial; LateUpdate then
 * gives it to the first touch that begins, follows that finger alone, and releases it when the
 * finger lifts or no touches are left. Each move redraws the dial and sends the value to the gun.
 */
#include "hud/radial_slider_zoom.h"

#include "hud/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace rl {

float radial_slider_zoom::heightOf(float y) {
  return static_cast<float>(Screen::height) - y;  // from the bottom of the screen, up
}

void radial_slider_zoom::Start() {
  if (GameObject* p = runtime().findWithTag("Player")) player_obj = p;
}

void radial_slider_zoom::onPointerDown(const PointerEvent&) {
  OnPointerDown();
}

void radial_slider_zoom::release() {
  slider_finger_id = -1;
  can_save_value = false;
  if (player_obj) player_obj->sendMessage(msg::hud::now_move, SendOptions::RequireReceiver);
}

void radial_slider_zoom::LateUpdate() {
  if (!can_save_value) return;
  const auto& touches = runtime().system<InputSystem>().touches();
  // An empty list also ends the hold, so a lift that was never reported can't leave the dial
  // armed.
  if (touches.empty()) {
    release();
    return;
  }
  for (const Touch& t : touches) {
    // After a release in this loop, the remaining touches of the frame must not claim the dial.
    if (!can_save_value) break;
    if (t.phase == TouchPhase::Began && slider_finger_id == -1) {
      slider_finger_id = t.fingerId;
      if (player_obj)
        player_obj->sendMessage(msg::hud::do_not_move, static_cast<int>(t.fingerId),
                                SendOptions::RequireReceiver);
      if (!touch_start) {
        start_pos_val = heightOf(t.position.y);
        touch_start = true;
      }
    } else if (t.phase == TouchPhase::Moved && t.fingerId == slider_finger_id) {
      // Heights count upward, so dragging down is positive: from a reference of 400, a finger at
      // 300 gives 25.
      final_change = start_pos_val - heightOf(t.position.y);
      // A first touch at the very bottom gives no height to measure against.
      value = start_pos_val > 0.0f ? 100.0f * final_change / start_pos_val : 0.0f;
      value_change(value);
      if (GameObject* gun = runtime().findWithTag("gun"))
        gun->sendMessage(msg::hud::fov_radial_slider_value, value, SendOptions::RequireReceiver);
    } else if (t.ended() && t.fingerId == slider_finger_id) {
      release();
    }
  }
}

void radial_slider_zoom::value_change(float v) {
  // Out of range, the dial keeps its last position rather than being clamped.
  if (!(v >= 0.0f && v < 100.0f)) return;  // NaN too
  // The result is a share of the full circle: 50 turns the knob 77.5 degrees, a fill of about
  // 0.215.
  const float f = v / 100.0f * kSweepDegrees / 360.0f;
  if (Image* b = bar.get()) b->setFillAmount(f);
  if (GameObject* knob = button.get()) {
    knob->transform().setLocalEulerAngles({0.0f, 0.0f, -360.0f * f});
    // The interface draws no turn, so the knob also rides round to where the turn puts it.
    if (knobRadius > 0.0f)
      if (auto* r = knob->getComponent<RectTransform>()) {
        const float a = glm::radians(360.0f * f);
        // At zero the knob sits at (0, -knobRadius); a quarter turn puts it at (knobRadius, 0).
        r->anchoredPosition = {knobRadius * std::sin(a), -knobRadius * std::cos(a)};
      }
  }
}

}  // namespace rl
