#pragma once
// Drives the main camera from the live virtual camera each LateUpdate: position,
// rotation and field of view (into the camera object's CameraLens), cutting or blending
// when the live camera changes. While the brain's object is inactive the main camera is
// left where it is, so other code (the bullet camera's own moves, a cut-scene) may own it.
#include "platform/camrig/RigUpdateMode.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class VirtualCamera;

class CameraBrain : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Ref<GameObject> mainCamera;  // empty: the object tagged "MainCamera"
  float defaultBlend = 0.0f;   // seconds; 0 cuts
  // Blends and camera damping run on real time, so slow motion doesn't slow the camera.
  bool ignoreTimeScale = false;

  VirtualCamera* liveCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }

  void LateUpdate() override;

 private:
  struct Shot {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;
  };
  GameObject* findMainCamera();
  static Shot shotOf(VirtualCamera& camera);

  Ref<VirtualCamera> live_;
  Ref<VirtualCamera> blendFrom_;  // empty while blending from a frozen shot
  Shot frozen_;
  bool blending_ = false;
  float blendTime_ = 0.0f;
  float blendElapsed_ = 0.0f;
  bool reportedNoCamera_ = false;
};

}  // namespace rl
