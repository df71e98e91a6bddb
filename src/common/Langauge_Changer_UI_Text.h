#pragma once
// On a label with a fixed text: the first time it is shown it keeps that text as its key,
// and every time it is shown it reads the key's translation in the current language.
// A key may hold "{}" where a value goes ("CHAPTER {}"); code that changes a label's
// words at run time hands the key and the value to `show`.
// Arabic is handed to the label in reading order with the label's right-to-left layout
// and the Arabic face on, so each wrapped line is shaped on its own; other languages get
// the label's own face and size back.
#include "platform/core/Component.h"
#include "platform/ui/FontFace.h"

#include <string>

namespace rl {

class Text;

class Langauge_Changer_UI_Text : public Component {
 public:
  // The Arabic face draws small beside the Latin one at the same size.
  static constexpr float kArabicScale = 1.3f;

  std::string temp;  // the text's key
  bool save_orignal_word = false;
  std::string value;  // what stands for "{}" in the key's text

  // The binder of a label, added when it has none.
  static Langauge_Changer_UI_Text& on(Text& text);
  // `key` with `value` put in for "{}" (after a space when the text has no "{}").
  static std::string fill(const std::string& text, const std::string& value);

  void OnEnable() override;
  // Translates again now.
  void refresh();
  // The label shows `key` (with `value`) from now on, translated.
  void show(const std::string& key, const std::string& value = {});
  // The label shows `text` as it is (a number) until `show` is called again.
  void showLiteral(const std::string& text);
  // Sets a label's words: through its binder when it has one, else as they are.
  static void literal(Text& text, const std::string& words);

 private:
  void keepLook(const Text& text);
  bool lookKept_ = false;
  bool literal_ = false;
  FontFace font_ = FontFace::Latin;
  float fontSize_ = 0.0f;
  bool rightToLeft_ = false;
};

}  // namespace rl
