/*
 * Keeps a label showing the translation of its key. show() sets the key, or the first refresh()
 * takes it from the label, and showLiteral() suspends translation until the next show(). The
 * label's own look is recorded before the Arabic branch can change it, so it can be put back.
 */
#include "common/Langauge_Changer_UI_Text.h"

#include "common/Language_Changer_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace rl {

Langauge_Changer_UI_Text& Langauge_Changer_UI_Text::on(Text& text) {
  if (auto* binder = text.gameObject().getComponent<Langauge_Changer_UI_Text>()) return *binder;
  return text.gameObject().addComponent<Langauge_Changer_UI_Text>();
}

std::string Langauge_Changer_UI_Text::fill(const std::string& text, const std::string& value) {
  std::string out = text;
  std::size_t at = out.find("{}");
  // An empty value removes the first "{}" only. With the value 3, both "CHAPTER {}" and "CHAPTER"
  // give "CHAPTER 3".
  if (value.empty()) {
    if (at != std::string::npos) out.erase(at, 2);
    return out;
  }
  if (at == std::string::npos) return out + " " + value;
  out.replace(at, 2, value);
  return out;
}

void Langauge_Changer_UI_Text::OnEnable() { refresh(); }

void Langauge_Changer_UI_Text::keepLook(const Text& text) {
  // A second recording could take the Arabic look for the label's own: size 20 would become 26,
  // then 33.8.
  if (lookKept_) return;
  lookKept_ = true;
  font_ = text.font;
  fontSize_ = text.fontSize;
  rightToLeft_ = text.rightToLeft;
}

void Langauge_Changer_UI_Text::show(const std::string& key, const std::string& v) {
  literal_ = false;
  temp = key;
  value = v;
  // Stops refresh() from taking the words now on the label as the key.
  save_orignal_word = true;
  if (Text* text = gameObject().getComponent<Text>()) {
    keepLook(*text);
    // With no table the key itself is the English text.
    if (!Language_Changer_Manager::instance) text->text = fill(key, value);
  }
  refresh();
}

void Langauge_Changer_UI_Text::showLiteral(const std::string& words) {
  literal_ = true;
  save_orignal_word = true;
  if (Text* text = gameObject().getComponent<Text>()) {
    keepLook(*text);
    text->text = words;
    // An earlier translation may have left the Arabic look on.
    text->font = font_;
    text->fontSize = fontSize_;
    text->rightToLeft = rightToLeft_;
  }
}

void Langauge_Changer_UI_Text::literal(Text& text, const std::string& words) {
  if (auto* binder = text.gameObject().getComponent<Langauge_Changer_UI_Text>())
    binder->showLiteral(words);
  else
    text.text = words;
}

void Langauge_Changer_UI_Text::refresh() {
  Language_Changer_Manager* table = Language_Changer_Manager::instance;
  Text* text = gameObject().getComponent<Text>();
  if (!table || !text || literal_) return;
  if (!save_orignal_word) {
    temp = text->text;
    save_orignal_word = true;
  }
  keepLook(*text);
  text->text = fill(table->GetLogicalText(temp), value);
  if (table->rightToLeft()) {
    text->font = FontFace::Arabic;
    text->fontSize = fontSize_ * kArabicScale;
    text->rightToLeft = true;
  } else {
    text->font = font_;
    text->fontSize = fontSize_;
    text->rightToLeft = rightToLeft_;
  }
}

}  // namespace rl
