#pragma once
// A rocket as the launcher sees it: right after creating one, the weapon tells it the point
// its sight ray struck and what it struck there. The rocket's flight component implements it.
#include "platform/core/Math.h"

namespace rl {

class GameObject;

class LaunchedRocket {
 public:
  virtual ~LaunchedRocket() = default;
  virtual void aimAt(const Vec3& point, GameObject* struck) = 0;
};

}  // namespace rl
