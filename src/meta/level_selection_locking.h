#pragma once
// Holds the open and locked slot faces of a level page, for the page's numbering.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;

class level_selection_locking : public Component {
 public:
  std::vector<Ref<GameObject>> unlocked_levels;  // slot 0 holds no level
  std::vector<Ref<GameObject>> locked_levels;
};

}  // namespace rl
