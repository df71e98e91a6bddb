#pragma once
// A dummy soldier of the shooting range on a spring base: a hit knocks it over backwards,
// and after a moment it stands up again for the next shot.
#include "combat/ShotTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Transform;

class RangeDummy : public Component, public ShotTarget {
 public:
  Ref<Transform> pivot;  // at its feet; tips about its x axis
  float distance = 0.0f;  // metres from the firing line (its marker)
  float downSeconds = 2.0f;

  int hits = 0;
  bool down() const { return tilt_ > 45.0f; }

  void onShot(float damage, const Vec3& point, const Vec3& direction) override;
  void Update() override;

 private:
  float tilt_ = 0.0f;      // degrees over backwards
  float target_ = 0.0f;    // where the tilt is heading
  float upAgainAt_ = 0.0f;
};

}  // namespace rl
