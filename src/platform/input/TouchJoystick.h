#pragma once
// An on-screen stick. The touch that begins inside the region owns it until that touch
// ends; its offset from where it began (or from the region's centre), over `radius`
// pixels, drives two virtual axes ("Horizontal"/"Vertical": right and up positive).
#include "platform/core/Component.h"
#include "platform/input/ScreenRegion.h"

#include <cstdint>
#include <optional>
#include <string>

namespace rl {

class TouchJoystick : public Component {
 public:
  explicit TouchJoystick(ScreenRegion region, float radius = 100.0f, float deadZone = 0.1f)
      : region(region), radius(radius), deadZone(deadZone) {}

  void Update() override;
  void OnDisable() override;

  ScreenRegion region;
  float radius;
  float deadZone;
  // Centre on the first touch (a floating stick) rather than on the region.
  bool floating = true;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  // For drawing: whether a finger holds the stick, its centre and the knob's value.
  bool active() const { return finger_.has_value(); }
  Vec2 centre() const { return centre_; }
  Vec2 value() const { return value_; }

 private:
  void letGo();
  std::optional<int64_t> finger_;
  Vec2 centre_{0.0f};
  Vec2 value_{0.0f};
};

}  // namespace rl
