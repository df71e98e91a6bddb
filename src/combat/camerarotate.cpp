/*
 * Keeps one pitch angle, rotationY, that mouse movement and recoil both add to, and writes it to
 * the transform once per Update.
 */
#include "combat/camerarotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace rl {

void camerarotate::Update() {
  const InputSystem& input = runtime().system<InputSystem>();
  float dt = runtime().time().deltaTime();
  sensitivityY = input.getButton("Aim") ? aimSens : normalSens;
  float delta = input.getAxis("Mouse Y") * sensitivityY * smooth * dt * speed;
  if (std::isfinite(delta)) rotationY += delta;
  // A bad limit pair or a non-number from outside can't leave the camera upside down.
  if (!std::isfinite(rotationY)) rotationY = 0.0f;
  rotationY = std::clamp(rotationY, std::min(minimumY, maximumY), std::max(minimumY, maximumY));
  float yaw = transform().localEulerAngles().y;
  // Negated so that a growing rotationY tilts the view up; yaw is read back first because setting
  // the angles replaces all three.
  transform().setLocalEulerAngles(Vec3(-rotationY, yaw, 0.0f));
}

void camerarotate::dorecoil(float recoil) {
  float kick = runtime().time().deltaTime() * recoil * 20.0f;
  if (std::isfinite(kick)) rotationY += kick;
}

}  // namespace rl
