/*
 * Builds the controls of a settings page and wires their buttons. No setting is kept here: the
 * caller's callbacks read and change it. A press runs the change first, then reads the value back
 * into the label, then plays the click. The listeners hold copies of the callbacks, so whatever
 * those capture must stay valid as long as the buttons can be pressed.
 */
#include "scenes/SettingsRows.h"

#include "audio/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/ScreenKit.h"

namespace rl::settings_rows {

using namespace screen;

namespace {
const Vec4 kTrack{0.13f, 0.17f, 0.21f, 1.0f};
}  // namespace

void click(Runtime& rt) {
  // Without a tagged camera the press is silent, but the setting still changes.
  if (GameObject* camera = rt.findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
}

void caption(Runtime& rt, Transform& body, const std::string& name, float y, const std::string& text) {
  label(element(rt, (name + "Caption").c_str(), body, {0.0f, 0.0f}, {40, y}, {300, 50}, {0.0f, 0.5f}), text,
        24, TextAlign::Left);
}

Text& stepper(Runtime& rt, Transform& body, const std::string& name, float x, float y, float width,
              std::function<void(int)> step, std::function<std::string()> text) {
  Button& minus = button(rt, (name + "Minus").c_str(), body, {0.0f, 0.0f}, {x, y}, {50, 50}, kGrey, "-", 32,
                         false, {0.0f, 0.5f});
  // With x 400 and width 100, the box starts at 458 and the plus at 566, leaving gaps of 8.
  GameObject& box = element(rt, (name + "Value").c_str(), body, {0.0f, 0.0f}, {x + 58, y}, {width, 50},
                            {0.0f, 0.5f});
  paint(box, kTrack, false);
  Text& value = label(stretched(rt, "Text", box.transform()), text(), 24);
  Button& plus = button(rt, (name + "Plus").c_str(), body, {0.0f, 0.0f}, {x + 66 + width, y}, {50, 50}, kGrey,
                        "+", 32, false, {0.0f, 0.5f});
  // The label is checked before each refresh; the runtime pointer is not, so it must outlive the
  // buttons.
  Ref<Text> shown(&value);
  Runtime* runtime = &rt;
  auto press = [step, text, shown, runtime](int by) {
    step(by);
    if (shown) shown->text = text();
    click(*runtime);
  };
  minus.onClick.addListener([press] { press(-1); });
  plus.onClick.addListener([press] { press(+1); });
  return value;
}

void onOff(Runtime& rt, Transform& body, const std::string& name, float x, float y, std::function<bool()> get,
           std::function<void(bool)> set) {
  Button& b = button(rt, name.c_str(), body, {0.0f, 0.0f}, {x, y}, {120, 50}, kGreen, "", 24, false,
                     {0.0f, 0.5f});
  Text& t = label(element(rt, "State", b.transform(), {0.5f, 0.5f}, {0, 0}, {120, 50}), "", 24);
  Ref<Image> img(b.getComponent<Image>());
  Ref<Text> textRef(&t);
  // Asks `get` each time, so a change that `set` turns down is not shown as made.
  auto show = [img, textRef, get] {
    const bool on = get();
    if (img) img->color = on ? kGreen : kGrey;
    if (textRef) textRef->text = on ? "ON" : "OFF";
  };
  // Replaces the empty label and provisional green before any press.
  show();
  Runtime* runtime = &rt;
  b.onClick.addListener([show, get, set, runtime] {
    set(!get());
    show();
    click(*runtime);
  });
}

}  // namespace rl::settings_rows
