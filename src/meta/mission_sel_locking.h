#pragma once
// The mission screen's level count: how many levels one mission (the chapters' common
// unit of the chapter screen and the level grid) holds.
#include "platform/core/Component.h"

namespace rl {

class mission_sel_locking : public Component {
 public:
  static inline int levels_in_mission = 520;
};

}  // namespace rl
