#pragma once
// Where the player's ears are: its transform is the listener pose. One is active at a
// time (the first enabled); others wait until it goes.
#include "platform/core/Component.h"

namespace rl {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rl
