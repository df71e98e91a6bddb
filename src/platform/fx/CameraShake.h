#pragma once
// One shake of this object's local pose each time the component is enabled: a jitter of
// position and rotation at `frequency`, its size falling off over `duration`, after which
// the component switches itself off and the object is back exactly where it rested.
// Whatever else sets the pose while it shakes (a look control) becomes the new rest. Put it
// on a holder between the rig and the camera, or on the camera itself.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rl {

class CameraShake : public Component {
 public:
  // Largest offsets per axis: metres of local position, degrees of local rotation.
  Vec3 positionAmplitude{0.05f, 0.05f, 0.0f};
  Vec3 rotationAmplitude{1.0f, 1.0f, 0.5f};
  float frequency = 18.0f;  // Hz
  float duration = 0.4f;    // seconds
  // How the size falls over the shake: (1 - t/duration)^decay; 0 keeps full strength.
  float decay = 1.5f;
  // Shakes at the same pace during slow motion and pauses.
  bool useUnscaledTime = false;

  // Starts a shake now (restarting one that is running).
  void shake();
  bool shaking() const { return shaking_; }
  float elapsed() const { return elapsed_; }
  // The strength of the shake at a time into it, 0…1.
  float envelope(float t) const;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void begin();
  void restore();
  void adoptOutsideMoves();

  bool shaking_ = false;
  float runDuration_ = 0.0f;
  float elapsed_ = 0.0f;
  Vec3 phase_[2]{};
  // The pose at rest, and the offsets and pose this component wrote last.
  Vec3 restPosition_{0.0f};
  Quat restRotation_{1, 0, 0, 0};
  Vec3 offsetPosition_{0.0f};
  Quat offsetRotation_{1, 0, 0, 0};
  Vec3 writtenPosition_{0.0f};
  Quat writtenRotation_{1, 0, 0, 0};
};

}  // namespace rl
