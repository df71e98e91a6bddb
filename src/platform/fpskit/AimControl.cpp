#include "platform/fpskit/AimControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/LookControl.h"
#include "platform/input/InputSystem.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerMotor.h"
#include "platform/fpskit/RackWeapon.h"
#include "platform/fpskit/WeaponMount.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace rl {

void AimControl::Awake() {
  if (!camera) camera = getComponent<Camera>();
  if (camera) normalFOV = camera->fieldOfView > 1.0f ? camera->fieldOfView : normalFOV;
}

void AimControl::LateUpdate() {
  const Time& time = runtime().time();
  float dt = time.unscaledDeltaTime();
  RackWeapon* weapon = rack ? rack->current() : nullptr;
  WeaponAimSettings settings = weapon ? weapon->aimSettings() : WeaponAimSettings{};
  bool zoomed = body && body->zoomed && settings.canZoom;

  if (zoomed && !firstZoomSeen_) {
    firstZoomSeen_ = true;
    if (onFirstZoom) onFirstZoom();
  }

  // The field of view closes to the weapon's zoom and opens again at its speed, in real
  // time so the bullet camera's slow motion doesn't hold the scope half open. A view left
  // shut (0) by a cut scene opens at once.
  // The scope's magnification steps, read while it is up.
  const std::vector<float>& steps = settings.zoomSteps;
  if (!zoomed || steps.size() < 2) {
    zoomStep_ = 0;
  } else {
    const InputSystem& input = runtime().system<InputSystem>();
    const float wheel = input.getAxisRaw(zoomWheelAxis);
    auto down = [&input](const std::string& name) {
      return !name.empty() && input.buttonBindingKnown(name) && input.getButtonDown(name);
    };
    if ((wheel > 0.0f || down(zoomInButton)) && zoomStep_ + 1 < steps.size()) ++zoomStep_;
    if ((wheel < 0.0f || down(zoomOutButton)) && zoomStep_ > 0) --zoomStep_;
    zoomStep_ = std::min(zoomStep_, steps.size() - 1);
  }
  const float zoomFov = zoomed && steps.size() >= 2 && std::isfinite(steps[zoomStep_]) && steps[zoomStep_] > 0.0f
                            ? steps[zoomStep_]
                            : settings.zoomFOV;
  if (camera) {
    float target = zoomed ? zoomFov : normalFOV;
    if (camera->fieldOfView < 1.0f) camera->fieldOfView = normalFOV;
    camera->fieldOfView =
        moveTowards(camera->fieldOfView, target, std::max(settings.zoomSpeed, 1.0f) * dt);
  }
  if (look) {
    look->zoomed = zoomed;
    look->zoomSensitivityFactor = settings.zoomSensitivity;
  }

  // Sway: the weapon lags the turn of the view a little and breathes while held still.
  float gameDt = time.deltaTime();
  if (look && gameDt > 0.0f) {
    float dYaw = look->shownYaw() - lastYaw_, dPitch = look->shownPitch() - lastPitch_;
    float amount = zoomed ? settings.swayAmountZoomed : settings.swayAmountUnzoomed;
    Vec2 wanted(-dYaw, dPitch);
    wanted = glm::clamp(wanted * (swayScale * amount), Vec2(-0.03f), Vec2(0.03f));
    sway_ += (wanted - sway_) * std::clamp(10.0f * gameDt, 0.0f, 1.0f);
    sideSway = std::clamp(sway_.x / 0.03f, -1.0f, 1.0f);
  }
  if (look) {
    lastYaw_ = look->shownYaw();
    lastPitch_ = look->shownPitch();
  }
  breath_ += gameDt;
  float idle = (zoomed ? settings.zoomIdleSwayAmt : settings.idleSwayAmt) * idleSwayScale;
  Vec3 breathing(std::sin(breath_ * 1.1f) * idle, std::sin(breath_ * 2.2f) * idle * 0.5f, 0.0f);

  // Bob with the walk.
  Vec3 bob(0.0f);
  if (motor && motor->moving && motor->grounded) {
    float speed = motor->sprinting ? 1.6f : 1.0f;
    bobPhase_ += gameDt * 9.0f * speed;
    Vec3 amount = zoomed ? settings.zoomBobPosition : settings.walkBobPosition;
    bob = Vec3(std::sin(bobPhase_) * amount.x, -std::abs(std::cos(bobPhase_)) * amount.y, 0.0f) *
          (bobScale * bobFactor);
  }

  if (mount) {
    Vec3 hold = zoomed ? settings.zoomPosition : settings.unzoomPosition;
    mount->swayOffset = Vec3(sway_.x, sway_.y, 0.0f) + breathing + hold;
    mount->bobOffset = bob;
    mount->climbOffset = climbOffset;
  }
}

}  // namespace rl
