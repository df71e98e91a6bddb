#pragma once
// Draws the on-screen touch controls: the joystick's base and knob where the stick is
// held (or resting in its region), and round buttons with an icon or a label that light up
// while pressed. It only shows the input side's state; the input components do the work.
// Put it on an object under a Canvas; it fills its parent and draws as its children.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <optional>
#include <string>
#include <vector>

namespace rl {

class GameObject;
class TouchButton;
class TouchJoystick;

class TouchControlsView : public Component {
 public:
  struct ButtonView {
    Ref<TouchButton> button;
    std::string label;
    std::optional<Sprite> icon;
    Ref<GameObject> object;  // the drawn disc, made by the view
  };

  Ref<TouchJoystick> joystick;
  std::vector<ButtonView> buttons;

  Vec4 baseColor{1.0f, 1.0f, 1.0f, 0.25f};
  Vec4 knobColor{1.0f, 1.0f, 1.0f, 0.55f};
  Vec4 buttonColor{1.0f, 1.0f, 1.0f, 0.3f};
  Vec4 pressedColor{1.0f, 0.85f, 0.3f, 0.65f};
  Vec4 labelColor{1.0f, 1.0f, 1.0f, 0.9f};
  // The controls are dimmer while nobody touches them.
  float idleAlpha = 0.6f;
  // Knob diameter as a fraction of the base's.
  float knobFraction = 0.45f;

  void addButton(TouchButton& button, std::string label, std::optional<Sprite> icon = {});

  // For tests and layout checks: the screen-pixel centres and sizes drawn last frame.
  Vec2 baseCentre() const { return baseCentre_; }
  Vec2 knobCentre() const { return knobCentre_; }
  float baseDiameter() const { return baseDiameter_; }

  void Awake() override;
  void LateUpdate() override;

 private:
  void build();
  void placeDisc(GameObject& disc, Vec2 pixelCentre, float pixelDiameter, const Vec4& color);

  Ref<GameObject> base_;
  Ref<GameObject> knob_;
  Vec2 baseCentre_{0.0f};
  Vec2 knobCentre_{0.0f};
  float baseDiameter_ = 0.0f;
};

}  // namespace rl
