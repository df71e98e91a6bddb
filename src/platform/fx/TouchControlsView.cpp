/*
 * Turns the state of the touch input components into pictures: two discs for the joystick and one
 * for each button entry. Every LateUpdate first builds the discs that are still lacking, then
 * places the stick, drops entries whose button is gone and places the remaining buttons. Positions
 * arrive in screen pixels, and placeDisc converts them to canvas units. Data flows one way, since
 * nothing here writes back to the stick or the buttons.
 */
#include "platform/fx/TouchControlsView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchJoystick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace rl {

namespace {
// A full radial fill draws a disc, which is all a round control needs.
Image& disc(Runtime& runtime, const char* name, Transform& parent) {
  GameObject& o = runtime.createObject(name, &parent);
  o.addComponent<RectTransform>();
  auto& image = o.addComponent<Image>();
  image.raycastTarget = false;
  image.fillMethod = Image::FillMethod::Radial360;
  image.setFillAmount(1.0f);
  return image;
}

Vec4 dimmed(Vec4 c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
}  // namespace

void TouchControlsView::Awake() {
  if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>().stretch();
}

void TouchControlsView::addButton(TouchButton& button, std::string label, std::optional<Sprite> icon) {
  buttons.push_back({&button, std::move(label), std::move(icon), {}});
}

// Runs every frame but creates just what is lacking, with an empty reference as the sign that a
// disc is still to be made. A button added at run time therefore gets its picture in the next
// LateUpdate.
void TouchControlsView::build() {
  if (!base_) base_ = &disc(runtime(), "JoystickBase", transform()).gameObject();
  if (!knob_) knob_ = &disc(runtime(), "JoystickKnob", transform()).gameObject();
  for (ButtonView& view : buttons) {
    if (view.object) continue;
    Image& face = disc(runtime(), "Button", transform());
    view.object = &face.gameObject();
    // An icon wins over a label when both are given. It starts at size zero because placeDisc
    // sizes it along with its button.
    if (view.icon) {
      Image& icon = runtime().createObject("Icon", &face.transform()).addComponent<Image>();
      icon.gameObject().addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {0, 0});
      icon.sprite = view.icon;
      icon.raycastTarget = false;
    } else if (!view.label.empty()) {
      GameObject& labelObject = runtime().createObject("Label", &face.transform());
      labelObject.addComponent<RectTransform>().stretch();
      auto& text = labelObject.addComponent<Text>();
      text.text = view.label;
      text.alignment = TextAlign::Center;
      text.verticalAlignment = TextVerticalAlign::Middle;
      text.wrap = false;
      text.color = labelColor;
    }
  }
}

// Pixels are taken relative to this view's corner and divided by the canvas scale. With the corner
// at (100, 0) and scale 2, a disc of 80 pixels centred at (300, 200) lands at (100, 100) with size
// 40, and its icon gets 24.
void TouchControlsView::placeDisc(GameObject& object, Vec2 pixelCentre, float pixelDiameter, const Vec4& color) {
  ScreenRect area = screenRectOf(gameObject());
  Canvas* canvas = getComponent<RectTransform>()->canvas();
  // The floor keeps a canvas scale of zero from dividing by zero.
  float scale = canvas ? std::max(canvas->scaleFactor(), 1e-4f) : 1.0f;
  object.getComponent<RectTransform>()->place({0.0f, 0.0f}, (pixelCentre - area.min) / scale,
                                              Vec2(pixelDiameter / scale));
  object.getComponent<Image>()->color = color;
  // An icon fills most of its button.
  if (Transform* child = object.transform().child(0))
    if (child->gameObject().getComponent<Image>())
      child->gameObject().getComponent<RectTransform>()->sizeDelta = Vec2(pixelDiameter / scale * 0.6f);
}

void TouchControlsView::LateUpdate() {
  build();
  TouchJoystick* stick = joystick.get();
  bool stickShown = stick && stick->isActiveAndEnabled();
  for (GameObject* part : {base_.get(), knob_.get()})
    if (part && part->activeSelf() != stickShown) part->setActive(stickShown);
  if (stickShown) {
    bool held = stick->active();
    baseCentre_ = held ? stick->centre() : stick->region.centre();
    baseDiameter_ = std::max(stick->radius, 1.0f) * 2.0f;
    // The stick reports up as positive; the screen's y grows downward.
    Vec2 value = stick->value();
    knobCentre_ = baseCentre_ + Vec2(value.x, -value.y) * stick->radius;
    float alpha = held ? 1.0f : idleAlpha;
    placeDisc(*base_, baseCentre_, baseDiameter_, dimmed(baseColor, alpha));
    placeDisc(*knob_, knobCentre_, baseDiameter_ * knobFraction, dimmed(knobColor, alpha));
  }

  // This has to come before the loop below, which uses each entry's button without a null check.
  std::erase_if(buttons, [this](ButtonView& view) {
    if (view.button) return false;
    if (GameObject* o = view.object.get()) runtime().destroy(*o);  // its button is gone
    return true;
  });
  for (ButtonView& view : buttons) {
    TouchButton* button = view.button.get();
    GameObject* object = view.object.get();
    if (!object) continue;
    bool shown = button->isActiveAndEnabled();
    if (object->activeSelf() != shown) object->setActive(shown);
    if (!shown) continue;
    Vec2 min = button->region.pixelMin(), max = button->region.pixelMax();
    // The smaller side is used so the disc stays inside its region: 120 by 80 pixels gives a
    // diameter of 80.
    float diameter = std::min(max.x - min.x, max.y - min.y);
    placeDisc(*object, (min + max) * 0.5f, diameter,
              button->pressed() ? pressedColor : dimmed(buttonColor, idleAlpha));
  }
}

}  // namespace rl
