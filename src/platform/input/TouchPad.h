#pragma once
// A look area (say the right half of the screen): the movement of the touch that began
// inside it feeds "Mouse X"/"Mouse Y" like mouse motion, × sensitivity per pixel.
// Controls claim touches in update order, so create buttons that sit on top of the pad
// before the pad.
#include "platform/core/Component.h"
#include "platform/input/ScreenRegion.h"

#include <cstdint>
#include <optional>
#include <string>

namespace rl {

class TouchPad : public Component {
 public:
  explicit TouchPad(ScreenRegion region, float sensitivity = 0.1f) : region(region), sensitivity(sensitivity) {}

  void Update() override;
  void OnDisable() override;

  ScreenRegion region;
  float sensitivity;
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";
  // The mouse turns the view through "Mouse X"/"Mouse Y" already; a drag with its button
  // held (which arrives as a touch too) would count twice.
  bool takesMouse = false;
  bool active() const { return finger_.has_value(); }

 private:
  void letGo(bool zero = true);
  std::optional<int64_t> finger_;
  bool needsZero_ = false;
};

}  // namespace rl
