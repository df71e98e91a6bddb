#pragma once
// Numbers a page's slots when shown: every text of a slot that still reads the
// placeholder "1" gets the slot's running number, open slots first, then locked ones.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class level_selection_locking;

class GiveLevelNo : public Component {
 public:
  Ref<level_selection_locking> LockUnLock;
  int count = 1;

  void OnEnable() override;
};

}  // namespace rl
