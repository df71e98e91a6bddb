/*
 * Each LateUpdate copies the position, rotation and field of view of the registry's live virtual
 * camera to the main camera. The rigs are updated from here before their transforms are read.
 * During a blend, the starting shot comes from the previous camera, still moving, or from a frozen
 * shot.
 */
#include "platform/camrig/CameraBrain.h"

#include "platform/camrig/CameraLens.h"
#include "platform/camrig/CameraRegistry.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <cmath>

namespace rl {

GameObject* CameraBrain::findMainCamera() {
  if (!mainCamera) mainCamera = runtime().findWithTag(kMainCameraTag);
  GameObject* camera = mainCamera.get();
  if (!camera && !reportedNoCamera_)
    log::warn("CameraBrain on '{}': no main camera (none set, none tagged '{}')", gameObject().name(), kMainCameraTag);
  // Warns once per loss: finding a camera clears the flag.
  reportedNoCamera_ = camera == nullptr;
  return camera;
}

CameraBrain::Shot CameraBrain::shotOf(VirtualCamera& camera) {
  return Shot{camera.transform().position(), camera.transform().rotation(), camera.fieldOfView};
}

void CameraBrain::LateUpdate() {
  GameObject* camera = findMainCamera();
  if (!camera) return;
  VirtualCamera* next = runtime().system<CameraRegistry>().live();
  if (!next) {
    // The main camera stays where it is, and the next virtual camera to go live is a cut.
    live_.reset();
    blending_ = false;
    return;
  }
  const Time& t = runtime().time();
  float dt = ignoreTimeScale ? t.unscaledDeltaTime() : t.deltaTime();
  auto* lens = camera->getComponent<CameraLens>();
  if (!lens) lens = &camera->addComponent<CameraLens>();

  if (next != live_.get()) {
    // A negative blendIn means the brain's default.
    float blend = next->blendIn >= 0.0f ? next->blendIn : defaultBlend;
    VirtualCamera* previous = live_.get();
    // Blend only from something that was on screen; the first camera is a cut.
    if (previous && std::isfinite(blend) && blend > 0.0f) {
      frozen_ = Shot{camera->transform().position(), camera->transform().rotation(), lens->fieldOfView};
      // A blend that interrupts a blend starts from what is on screen now.
      blendFrom_ = blending_ ? nullptr : previous;
      // Set only after blendFrom_ above has used the old value to tell whether a blend was
      // interrupted.
      blending_ = true;
      blendTime_ = blend;
      blendElapsed_ = 0.0f;
    } else {
      blending_ = false;
    }
    live_ = next;
    next->updateRig(dt, true);
  } else {
    next->updateRig(dt, false);
  }

  Shot shot = shotOf(*next);
  if (blending_) {
    Shot from = frozen_;
    if (VirtualCamera* source = blendFrom_.get(); source && source->isActiveAndEnabled()) {
      source->updateRig(dt, false);
      from = shotOf(*source);
      frozen_ = from;  // if the source goes away mid-blend, carry on from where it was
    }
    blendElapsed_ += dt;
    float u = std::clamp(blendElapsed_ / blendTime_, 0.0f, 1.0f);
    // Eases in and out: a quarter of the way through, w is about 0.16.
    float w = u * u * (3.0f - 2.0f * u);
    shot.position = glm::mix(from.position, shot.position, w);
    shot.rotation = slerp(from.rotation, shot.rotation, w);
    shot.fieldOfView = from.fieldOfView + (shot.fieldOfView - from.fieldOfView) * w;
    // At u = 1 the weight is 1 too, so this frame already shows the new camera's own shot and
    // ending the blend causes no jump.
    if (u >= 1.0f) blending_ = false;
  }
  camera->transform().setPositionAndRotation(shot.position, shot.rotation);
  lens->setFieldOfView(shot.fieldOfView);
}

}  // namespace rl
