#pragma once
// Keeps at most one of its toggles on (tabs, radio choices).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class Toggle;

class ToggleGroup : public Component {
 public:
  // When false, clicking the toggle that is on leaves it on.
  bool allowSwitchOff = false;

  void add(Toggle& toggle);
  void remove(Toggle& toggle);
  // Turns every other toggle of the group off.
  void notifyOn(Toggle& toggle);
  bool anyOn() const;
  Toggle* activeToggle() const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace rl
