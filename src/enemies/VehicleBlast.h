#pragma once
// An explosion where it is put: the scene's blast (fire, smoke, flash, boom, a shake when
// near the player) plays once at its first frame, then the object goes.
#include "platform/core/Component.h"

namespace rl {

class VehicleBlast : public Component {
 public:
  void Start() override;
};

}  // namespace rl
