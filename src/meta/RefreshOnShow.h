#pragma once
// Shows a page's values again each time it comes up: what changed while it was away
// (the window's mode after F11, a size the window manager gave) is what the page says.
#include "platform/core/Component.h"

#include <functional>

namespace rl {

class RefreshOnShow : public Component {
 public:
  std::function<void()> refresh;
  void OnEnable() override;
};

}  // namespace rl
