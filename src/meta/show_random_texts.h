#pragma once
// A tip on the loading screen: one of `texts`, drawn at random when the screen starts.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rl {

class Text;

class show_random_texts : public Component {
 public:
  std::vector<std::string> texts;
  Ref<Text> my_text;
  int random_number = 0;

  void Start() override;
};

}  // namespace rl
