#include "meta/show_random_texts.h"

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
  if (my_text) my_text->text = texts[*drawn];
}

}  // namespace rl
