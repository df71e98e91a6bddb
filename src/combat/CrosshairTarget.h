#pragma once
// Something besides a soldier that the crosshair turns red over (an enemy gunship): the
// component that makes an object one implements it.
namespace rl {

class CrosshairTarget {
 public:
  virtual ~CrosshairTarget() = default;
};

}  // namespace rl
