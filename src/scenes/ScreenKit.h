#pragma once
// The game's interface look and the small builders every screen is made of: panels,
// labels, flat and round buttons, cards with a header, prompts, coins. Layouts are in
// reference pixels of a 1280×720 landscape screen; canvases scale them to any window.
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

#include <string>

namespace rl {
class Button;
class GameObject;
class Image;
class Runtime;
class Transform;
}  // namespace rl

namespace rl::screen {

inline const Vec4 kPanel{0.05f, 0.07f, 0.10f, 0.92f};
inline const Vec4 kPlate{0.02f, 0.03f, 0.04f, 0.58f};
inline const Vec4 kShade{0.0f, 0.0f, 0.0f, 0.62f};
inline const Vec4 kGreen{0.18f, 0.64f, 0.30f, 1.0f};
inline const Vec4 kOrange{0.92f, 0.52f, 0.10f, 1.0f};
inline const Vec4 kBlue{0.16f, 0.42f, 0.78f, 1.0f};
inline const Vec4 kRed{0.76f, 0.15f, 0.12f, 1.0f};
inline const Vec4 kGrey{0.26f, 0.29f, 0.33f, 1.0f};
inline const Vec4 kGold{1.0f, 0.78f, 0.18f, 1.0f};
inline const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const Vec4 kMuted{0.70f, 0.74f, 0.78f, 1.0f};

// The shops' cards (arsenal, skins, consumables): one palette so every store page matches.
inline const Vec4 kStoreBackdrop{0.03f, 0.05f, 0.07f, 0.97f};
inline const Vec4 kPlateDark{0.045f, 0.06f, 0.08f, 0.97f};
inline const Vec4 kCardFace{0.10f, 0.13f, 0.17f, 1.0f};
inline const Vec4 kCardHeader{0.15f, 0.19f, 0.24f, 1.0f};
inline const Vec4 kTabFace{0.09f, 0.11f, 0.14f, 1.0f};
inline const Vec4 kTabLit{0.20f, 0.26f, 0.33f, 1.0f};

// An interface element placed against its parent's rect ((0,0) is the top-left corner).
GameObject& element(Runtime& rt, const char* name, Transform& parent, Vec2 anchor, Vec2 position,
                    Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// An element filling its parent.
GameObject& stretched(Runtime& rt, const char* name, Transform& parent);
// A label that shrinks to fit its box; a text the language files hold as a key is
// translated (Langauge_Changer_UI_Text).
Text& label(GameObject& o, const std::string& s, float size, TextAlign align = TextAlign::Center,
            Vec4 color = kWhite);
// Words to show: a key of the language files and what stands for its "{}".
struct Words {
  std::string key;
  std::string value;
};
// A label showing a key with a value put in for its "{}" ("LEVEL {}", "7"), translated.
Text& labelKey(GameObject& o, const std::string& key, const std::string& value, float size,
               TextAlign align = TextAlign::Center, Vec4 color = kWhite);
Image& paint(GameObject& o, Vec4 color, bool catchesPointers = true);
// A round shape out of horizontal strips; the element's own image only catches taps.
Image& disc(Runtime& rt, GameObject& o, Vec4 color, bool catchesPointers = true);
GameObject& canvas(Runtime& rt, const char* name, int sortOrder, Transform* parent = nullptr);
// A flat button with a centred caption; round ones are discs.
Button& button(Runtime& rt, const char* name, Transform& parent, Vec2 anchor, Vec2 position,
               Vec2 size, Vec4 color, const std::string& caption, float fontSize,
               bool round = false, Vec2 pivot = {0.5f, 0.5f});

// A centred card over a dark shade, with a coloured header band and its title.
struct Card {
  GameObject* root;
  GameObject* body;
  Text* title;
};
Card card(Runtime& rt, const char* name, Transform& parent, Vec2 size, Vec4 accent,
          const std::string& title, bool shade = true);
// A small card for a question or a notice: title, a line of text, and room for buttons.
// Built hidden.
Card prompt(Runtime& rt, const char* name, Transform& parent, Vec4 accent, const std::string& title,
            const std::string& message);
// "LABEL ........ value" across a card; returns the value text.
Text& statRow(Runtime& rt, Transform& parent, float y, float width, const std::string& name,
              Vec4 valueColor = kWhite);
// A gold coin: a disc with a darker rim.
void coin(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 at, float size);

}  // namespace rl::screen
