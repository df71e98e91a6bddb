#pragma once
// What a store button sells: how many items and for how many coins. It writes its price
// on its label when it starts.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Text;

class purchase_meta : public Component {
 public:
  Ref<Text> text_label;  // optional
  int number_of_items = 0;
  int price = 0;

  void Start() override;
};

}  // namespace rl
