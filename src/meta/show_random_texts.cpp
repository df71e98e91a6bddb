#include "meta/show_random_texts.h"

#include "common/Langauge_Changer_UI_Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

namespace rl {

void show_random_texts::Start() {
  if (Text* own = gameObject().getComponent<Text>()) my_text = own;
  // No tips: the text stays as it is.
  auto drawn = Random::index(texts.size());
  if (!drawn) return;
  random_number = static_cast<int>(*drawn);
  // The tip reads in the player's language (its English words are its key).
  if (my_text) Langauge_Changer_UI_Text::on(*my_text).show(texts[*drawn]);
}

}  // namespace rl
