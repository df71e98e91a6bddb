#include "scenes/ScreenKit.h"

#include "common/Langauge_Changer_UI_Text.h"
#include "common/Language_Changer_Manager.h"
#include "hud/popup_scaling.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rl::screen {

GameObject& element(Runtime& rt, const char* name, Transform& parent, Vec2 anchor, Vec2 position,
                    Vec2 size, Vec2 pivot) {
  GameObject& o = rt.createObject(name, &parent);
  o.addComponent<RectTransform>().place(anchor, position, size, pivot);
  return o;
}

GameObject& stretched(Runtime& rt, const char* name, Transform& parent) {
  GameObject& o = rt.createObject(name, &parent);
  o.addComponent<RectTransform>().stretch();
  return o;
}

Text& label(GameObject& o, const std::string& s, float size, TextAlign align,
            Vec4 color) {
  Text& t = o.addComponent<Text>();
  t.text = s;
  t.fontSize = size;
  t.alignment = align;
  t.verticalAlignment = TextVerticalAlign::Middle;
  t.color = color;
  // Labels shrink rather than spill out of their box (long words in some languages).
  t.shrinkToFit = true;
  // A fixed text the language files know reads in the player's language.
  if (Language_Changer_Manager::isKey(s)) o.addComponent<Langauge_Changer_UI_Text>();
  return t;
}

Text& labelKey(GameObject& o, const std::string& key, const std::string& value, float size, TextAlign align,
               Vec4 color) {
  Text& t = label(o, Langauge_Changer_UI_Text::fill(key, value), size, align, color);
  Langauge_Changer_UI_Text::on(t).show(key, value);
  return t;
}

Image& paint(GameObject& o, Vec4 color, bool catchesPointers) {
  Image& i = o.addComponent<Image>();
  i.color = color;
  i.raycastTarget = catchesPointers;
  return i;
}

// A round shape out of horizontal strips (the interface draws rectangles only). The strips
// are spaced evenly by angle, so they are thin where the outline turns fast; they never
// overlap, so a translucent disc stays even. The element's own image only catches taps.
Image& disc(Runtime&, GameObject& o, Vec4 color, bool catchesPointers) {
  Image& image = paint(o, color, catchesPointers);
  image.shape = Image::Shape::Ellipse;
  return image;
}

GameObject& canvas(Runtime& rt, const char* name, int sortOrder, Transform* parent) {
  GameObject& o = rt.createObject(name, parent);
  Canvas& c = o.addComponent<Canvas>();
  c.sortOrder = sortOrder;
  c.referenceResolution = {1280.0f, 720.0f};
  c.matchWidthOrHeight = 0.5f;
  return o;
}

// A flat button with a centred caption; round ones are discs.
Button& button(Runtime& rt, const char* name, Transform& parent, Vec2 anchor, Vec2 position,
               Vec2 size, Vec4 color, const std::string& caption, float fontSize,
               bool round, Vec2 pivot) {
  GameObject& o = element(rt, name, parent, anchor, position, size, pivot);
  if (round)
    disc(rt, o, color);
  else
    paint(o, color);
  if (!round) {
    // A lighter top edge so a button reads as raised off its panel.
    GameObject& edge =
        element(rt, "Edge", o.transform(), {0.5f, 0.0f}, {0, 0}, {size.x, 4}, {0.5f, 0.0f});
    paint(edge, {1, 1, 1, 0.22f}, false);
  }
  if (!caption.empty()) label(stretched(rt, "Label", o.transform()), caption, fontSize);
  return o.addComponent<Button>();
}

// A centred card over a dark shade, with a coloured header band and its title.
Card card(Runtime& rt, const char* name, Transform& parent, Vec2 size, Vec4 accent,
          const std::string& title, bool shade) {
  GameObject& root = stretched(rt, name, parent);
  if (shade) paint(root, kShade);
  GameObject& body = element(rt, "Card", root.transform(), {0.5f, 0.5f}, {0, 0}, size);
  paint(body, kPanel);
  GameObject& header =
      element(rt, "Header", body.transform(), {0.5f, 0.0f}, {0, 0}, {size.x, 92}, {0.5f, 0.0f});
  paint(header, accent);
  GameObject& stripe =
      element(rt, "Stripe", header.transform(), {0.5f, 1.0f}, {0, 0}, {size.x, 5}, {0.5f, 1.0f});
  paint(stripe, {0, 0, 0, 0.25f}, false);
  Text& t = label(stretched(rt, "Title", header.transform()), title, 50);
  return {&root, &body, &t};
}

// A small card for a question or a notice: title, a line of text, and room for buttons.
Card prompt(Runtime& rt, const char* name, Transform& parent, Vec4 accent, const std::string& title,
            const std::string& message) {
  Card c = card(rt, name, parent, {600, 330}, accent, title);
  Text& m = label(element(rt, "Message", c.body->transform(), {0.5f, 0.0f}, {0, 150}, {520, 90}),
                  message, 27, TextAlign::Center, kMuted);
  m.wrap = true;
  addPopIn(*c.body);
  c.root->setActive(false);
  return c;
}

// "LABEL ........ value" across a card; returns the value text.
Text& statRow(Runtime& rt, Transform& parent, float y, float width, const std::string& name,
              Vec4 valueColor) {
  GameObject& row = element(rt, "Row", parent, {0.5f, 0.0f}, {0, y}, {width, 58}, {0.5f, 0.0f});
  paint(row, {1, 1, 1, 0.05f}, false);
  label(
      element(rt, "Name", row.transform(), {0.0f, 0.5f}, {22, 0}, {width * 0.6f, 58}, {0.0f, 0.5f}),
      name, 26, TextAlign::Left, kMuted);
  return label(element(rt, "Value", row.transform(), {1.0f, 0.5f}, {-22, 0}, {width * 0.35f, 58},
                       {1.0f, 0.5f}),
               "0", 34, TextAlign::Right, valueColor);
}

// A gold coin: a disc with a darker rim.
void coin(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 at, float size) {
  GameObject& c = element(rt, "Coin", parent, anchor, at, {size, size});
  disc(rt, c, {0.80f, 0.55f, 0.08f, 1}, false);
  disc(rt, element(rt, "Face", c.transform(), {0.5f, 0.5f}, {0, 0}, {size * 0.78f, size * 0.78f}),
       kGold, false);
}

}  // namespace rl::screen
