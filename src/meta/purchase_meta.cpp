/*
 * Prints the price as plain digits once, at start; a price changed later does not reach the label.
 */
#include "meta/purchase_meta.h"

#include "platform/ui/Text.h"

#include <string>

namespace rl {

void purchase_meta::Start() {
  if (text_label) text_label->text = std::to_string(price);
}

}  // namespace rl
