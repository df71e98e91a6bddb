/*
 * Moves a focus among the pressable buttons and turns confirm and back keys into taps. Each Update
 * first lets the pointer hide the frame, then, if a key came or the frame is showing, collects the
 * candidates, repairs the focus against them, applies moves and presses, and finally lays the
 * frame out. The focus and the visible frame are separate state: focused_ can be set while
 * showing_ is false. Awake has to run before a frame can appear, because placeFrame does nothing
 * without it.
 */
#include "platform/ui/MenuNavigator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TapByName.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rl {

namespace {
constexpr int kFrameSortOrder = 90;  // over every screen
}

void MenuNavigator::Awake() {
  GameObject& frame = runtime().createObject("FocusFrame", &transform());
  Canvas& c = frame.addComponent<Canvas>();
  c.sortOrder = kFrameSortOrder;
  for (int i = 0; i < 4; ++i) {
    GameObject& bar = runtime().createObject("Edge", &frame.transform());
    bar.addComponent<RectTransform>();
    Image& image = bar.addComponent<Image>();
    // The bars lie around the focused button, so they must not catch the taps meant for the
    // interface.
    image.raycastTarget = false;
    image.color = frameColor;
    bars_.emplace_back(&image);
  }
  frame.setActive(false);
  frame_ = &frame;
}

void MenuNavigator::OnDisable() {
  showing_ = false;
  if (frame_) frame_->setActive(false);
}

void MenuNavigator::focus(Button* button) { focused_ = button; }

std::vector<Button*> MenuNavigator::candidates() const {
  std::vector<Button*> list;
  for (Button* b : runtime().findObjectsOfType<Button>())
    if (b->isActiveAndEnabled() && b->interactable() && canPress(runtime(), b->gameObject()))
      list.push_back(b);
  return list;
}

// Names are tried in the order of preferredNames, so an earlier name wins wherever its button
// stands in the list. Returns null only for an empty list.
Button* MenuNavigator::fallback(const std::vector<Button*>& list) const {
  for (const std::string& name : preferredNames)
    for (Button* b : list)
      if (b->gameObject().name() == name) return b;
  // Else the top-left one, reading order.
  Button* best = nullptr;
  for (Button* b : list) {
    if (!best) {
      best = b;
      continue;
    }
    Vec2 p = screenRectOf(b->gameObject()).center(), q = screenRectOf(best->gameObject()).center();
    // Centres within one pixel in height count as one row, where the smaller x wins: at heights
    // 100 and 100.6 the left button is taken, though it may be the lower one.
    if (p.y < q.y - 1.0f || (std::fabs(p.y - q.y) <= 1.0f && p.x < q.x)) best = b;
  }
  return best;
}

Button* MenuNavigator::neighbour(const std::vector<Button*>& list, Dir dir) const {
  Button* from = focused_.get();
  if (!from) return fallback(list);
  const ScreenRect origin = screenRectOf(from->gameObject());
  const Vec2 o = origin.center();
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : list) {
    if (b == from) continue;
    const Vec2 p = screenRectOf(b->gameObject()).center();
    const Vec2 d = p - o;
    // Along the direction, and how far off its line.
    float along = 0.0f, across = 0.0f;
    switch (dir) {
      case Dir::Up: along = -d.y, across = d.x; break;
      case Dir::Down: along = d.y, across = d.x; break;
      case Dir::Left: along = -d.x, across = d.y; break;
      case Dir::Right: along = d.x, across = d.y; break;
    }
    // Skips buttons behind or level with the focus, so a sideways neighbour is never reached by Up
    // or Down.
    if (along <= 1.0f) continue;
    // Distance off the line counts double, which favours aligned buttons: one 100 ahead and 10
    // aside scores 120 and beats one 60 ahead and 40 aside, which scores 140.
    const float score = along + 2.0f * std::fabs(across);
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  // With nothing that way the focus stays put; it doesn't wrap around.
  return best ? best : from;
}

void MenuNavigator::press(Button& button) {
  runtime().system<EventSystem>().tap(screenRectOf(button.gameObject()).center(), kFinger);
}

Button* MenuNavigator::refreshFocus(const std::vector<Button*>& list) {
  Button* current = focused_.get();
  // A button that was hidden, disabled or covered since the last look is missing from the list and
  // loses the focus here.
  if (current && std::find(list.begin(), list.end(), current) == list.end()) current = nullptr;
  if (!current) focused_ = current = fallback(list);
  return current;
}

// Not a plain getter: it gathers the candidates afresh and may move the focus.
Button* MenuNavigator::focused() { return refreshFocus(candidates()); }

void MenuNavigator::Update() {
  InputSystem& input = runtime().system<InputSystem>();
  // The mouse or a finger takes over: the frame goes.
  if (input.mouseDelta() != Vec2(0.0f) || input.isMouseDown(MouseButton::Left) ||
      input.lastDevice() == InputDevice::Touch)
    showing_ = false;

  using K = Key;
  using P = GamepadButton;
  auto pressed = [&input](K key, K alt, P pad) {
    return input.isKeyDown(key) || (alt != K::None && input.isKeyDown(alt)) || input.isGamepadDown(pad);
  };
  struct {
    Dir dir;
    K key;
    P pad;
  } const moves[] = {{Dir::Up, K::Up, P::DpadUp},
                     {Dir::Down, K::Down, P::DpadDown},
                     {Dir::Left, K::Left, P::DpadLeft},
                     {Dir::Right, K::Right, P::DpadRight}};
  bool keyed = pressed(K::Return, K::None, P::A) || (handlesBack && pressed(K::Escape, K::None, P::B));
  for (const auto& m : moves) keyed = keyed || pressed(m.key, K::None, m.pad);
  // With no key this frame and no frame showing there is nothing to move, press or draw:
  // the buttons are looked at when a key comes (or someone asks for the focus).
  if (!keyed && !showing_) {
    // Still needed here, so that a frame the pointer has just dismissed is switched off in this
    // same frame.
    placeFrame();
    return;
  }
  const std::vector<Button*> list = candidates();
  Button* current = refreshFocus(list);
  for (const auto& m : moves)
    if (pressed(m.key, K::None, m.pad) && !list.empty()) {
      // The first key only shows where the focus is.
      if (showing_) focused_ = current = neighbour(list, m.dir);
      showing_ = true;
    }

  if (pressed(K::Return, K::None, P::A) && current) {
    showing_ = true;
    press(*current);
  } else if (handlesBack && pressed(K::Escape, K::None, P::B)) {
    showing_ = true;
    Button* back = nullptr;
    // The outer loop runs over the names and the first match is kept, so the order of backNames
    // decides, not the order of the buttons.
    for (const std::string& name : backNames)
      for (Button* b : list)
        if (!back && b->gameObject().name() == name) back = b;
    if (back)
      press(*back);
    else if (onBackAtRoot)
      onBackAtRoot();
  }
  placeFrame();
}

void MenuNavigator::placeFrame() {
  Button* b = focused_.get();
  GameObject* frame = frame_.get();
  if (!frame) return;
  // Checked again because the press or back action above may have hidden the focused button.
  const bool show = showing_ && b && b->gameObject().activeInHierarchy();
  if (frame->activeSelf() != show) frame->setActive(show);
  if (!show) return;
  const Canvas* canvas = frame->getComponent<Canvas>();
  const float scale = canvas ? std::max(canvas->scaleFactor(), 1e-3f) : 1.0f;
  const ScreenRect r = screenRectOf(b->gameObject());
  // Screen pixels are divided by the canvas scale because layout multiplies by it again. At scale
  // 2 a button spanning x 200 to 400 becomes 100 to 200, and a width of 5 widens the frame to 95
  // to 205.
  const Vec2 min = r.min / scale - Vec2(frameWidth), size = r.size() / scale + Vec2(2.0f * frameWidth);
  const float w = frameWidth;
  // Top, bottom, left and right bars, in step with `sizes`; they overlap at the corners, leaving
  // no gaps.
  const Vec2 at[4] = {min, {min.x, min.y + size.y - w}, min, {min.x + size.x - w, min.y}};
  const Vec2 sizes[4] = {{size.x, w}, {size.x, w}, {w, size.y}, {w, size.y}};
  for (std::size_t i = 0; i < bars_.size() && i < 4; ++i)
    if (Image* image = bars_[i].get()) {
      image->color = frameColor;
      if (auto* rect = image->getComponent<RectTransform>()) rect->place({0, 0}, at[i], sizes[i], {0, 0});
    }
}

}  // namespace rl
