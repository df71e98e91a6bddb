#pragma once
// An interface button that holds a named input button while a finger (or the mouse) is
// down on it: the on-screen fire and reload buttons feed the same input names as the
// keyboard, mouse and gamepad.
#include "platform/core/Component.h"

#include <string>

namespace rl {

class HoldButtonInput : public Component {
 public:
  std::string button;  // "Fire1", "Reload", ...

  bool holding() const { return holding_; }

  void Update() override;
  void OnDisable() override;

 private:
  void set(bool down);
  bool holding_ = false;
};

}  // namespace rl
