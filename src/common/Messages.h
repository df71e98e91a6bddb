#pragma once
// The messages answered by the shared vocabulary's components, each declared once: the constant
// carries the name scene data uses and the type of its argument. Any game folder may include this
// header to send them; it holds nothing but names.
#include "platform/core/Message.h"

namespace rl::msg::common {

// Language_Changer_Manager
inline constexpr Message<> language_has_been_changed{"language_has_been_changed"};

}  // namespace rl::msg::common
