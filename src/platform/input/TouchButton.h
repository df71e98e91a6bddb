#pragma once
// An on-screen button: holds a named virtual button while a touch that began inside
// the region stays down.
#include "platform/core/Component.h"
#include "platform/input/ScreenRegion.h"

#include <cstdint>
#include <optional>
#include <string>

namespace rl {

class TouchButton : public Component {
 public:
  TouchButton(ScreenRegion region, std::string button) : region(region), button(std::move(button)) {}

  void Update() override;
  void OnDisable() override;

  ScreenRegion region;
  std::string button;
  bool pressed() const { return finger_.has_value(); }

 private:
  void letGo();
  std::optional<int64_t> finger_;
};

}  // namespace rl
