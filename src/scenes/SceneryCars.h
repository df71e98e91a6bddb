#pragma once
// Civilian cars driving their rounds in the scenery, out in the valley where the sniper
// sees them at a few hundred metres: a saloon built from primitives, bright enough to read
// as a car at that range, on a route of waypoints it runs to the end and back.
#include "platform/core/Math.h"

#include <functional>
#include <vector>

namespace rl {

class GameObject;
class Runtime;

// A car at the route's first point, facing the second, driving the route; `ground`
// gives the height under (x, z) (none: the waypoints' own heights).
GameObject& buildSceneryCar(Runtime& runtime, const char* name, Vec4 paint, const std::vector<Vec3>& route,
                            std::function<float(float, float)> ground = {});

// The mission's cars: their routes are laid on the ground the height function gives.
void addSceneryCars(Runtime& runtime, const std::function<float(float, float)>& ground);

}  // namespace rl
