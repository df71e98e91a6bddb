#pragma once
// A point of the level data: where something stands and which way it faces. The scene
// builder turns each one into a scene object; the tables themselves hold no objects.
#include "platform/core/Math.h"

namespace rl {

struct PointData {
  Vec3 position{0, 0, 0};
  Vec3 euler{0, 0, 0};  // degrees: x pitch (down is positive), y yaw (right is positive)
};

}  // namespace rl
