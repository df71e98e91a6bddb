#pragma once
// Rides a SmoothPath at a set speed, facing along it. It stops at the end of an open
// path and goes round a looped one.
#include "platform/camrig/RigUpdateMode.h"
#include "platform/camrig/SmoothPath.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class DollyCart : public Component {
 public:
  Ref<SmoothPath> path;
  float speed = 0.0f;     // metres a second along the path; negative runs backwards
  float position = 0.0f;  // metres from the start of the path
  RigUpdateMode updateMode = RigUpdateMode::Normal;

  // True on an open path once the cart stands at the end it is heading for.
  bool atEnd() const;
  // Puts the object at its position on the path now (Update does this every frame).
  void placeOnPath();

  void Update() override;

 private:
  bool reportedNoPath_ = false;
};

}  // namespace rl
