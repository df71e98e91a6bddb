/*
 * Builds cars out of box and wheel primitives and sets each one on a route of waypoints. The
 * builder creates the car object, hangs a scaled model under it, lays the waypoints on the ground
 * and places the car at the first. The waypoints go to moving_car_script, while the wheels, their
 * radius and the height function go to CarCruise on the same object. The scale sits on the model
 * alone, so a model size used outside it has to be multiplied by kDrawnScale.
 */
#include "scenes/SceneryCars.h"

#include "enemies/moving_car_script.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "scenes/PrefabParts.h"

namespace rl {
namespace {

using prefab_parts::glow;
using prefab_parts::part;
using prefab_parts::pivot;

// Drawn a little larger than life, like the army's vehicles, so it reads from the posts.
constexpr float kDrawnScale = 1.35f;
constexpr float kWheelRadius = 0.34f;

// A saloon, nose along +z: 4.5 m long, 1.8 m wide.
std::vector<Ref<Transform>> saloon(Transform& t, Vec4 paint) {
  auto body = Material::make(paint, "car_paint");
  auto glass = Material::make({0.10f, 0.13f, 0.17f, 1}, "car_glass");
  auto dark = Material::make({0.08f, 0.08f, 0.08f, 1}, "car_tyre");
  auto chrome = Material::make({0.55f, 0.56f, 0.56f, 1}, "car_trim");
  part(t, "Body", primitives::box({1.8f, 0.62f, 4.5f}), body, {0, 0.66f, 0});
  part(t, "Cabin", primitives::box({1.62f, 0.58f, 2.2f}), body, {0, 1.26f, -0.25f});
  part(t, "Windscreen", primitives::box({1.5f, 0.5f, 0.06f}), glass, {0, 1.24f, 0.9f}, {-30, 0, 0});
  part(t, "RearWindow", primitives::box({1.5f, 0.46f, 0.06f}), glass, {0, 1.24f, -1.4f}, {30, 0, 0});
  for (float x : {-0.82f, 0.82f})
    part(t, "SideWindows", primitives::box({0.04f, 0.4f, 1.9f}), glass, {x, 1.3f, -0.25f});
  // One box runs the whole length, hidden inside the body except where it sticks out: 4.64 against
  // 4.5 leaves 0.07 showing at each end.
  part(t, "Bumpers", primitives::box({1.84f, 0.18f, 4.64f}), chrome, {0, 0.42f, 0});
  for (float x : {-0.62f, 0.62f}) {
    part(t, "Headlight", primitives::box({0.36f, 0.14f, 0.05f}), glow({1.0f, 0.96f, 0.8f, 1}), {x, 0.78f, 2.26f});
    part(t, "TailLight", primitives::box({0.32f, 0.12f, 0.05f}), glow({0.85f, 0.08f, 0.05f, 1}), {x, 0.8f, -2.26f});
  }
  std::vector<Ref<Transform>> wheels;
  const prefab_parts::WheelLook tyre{"Tyre", kWheelRadius, 0.24f, 14, "Hubcap", {0.1f, 0.3f, 0.3f}, 0.08f};
  // Wheel centres sit one radius up, so the tyres touch y = 0, the car's own ground level.
  for (float x : {-0.82f, 0.82f})
    for (float z : {-1.4f, 1.45f}) prefab_parts::wheel(t, wheels, "Wheel", {x, kWheelRadius, z}, tyre, dark, chrome);
  return wheels;
}

}  // namespace

GameObject& buildSceneryCar(Runtime& rt, const char* name, Vec4 paint, const std::vector<Vec3>& route,
                            std::function<float(float, float)> ground) {
  GameObject& car = rt.createObject(name);
  GameObject& model = pivot(car.transform(), "Model", {0, 0, 0});
  model.transform().setLocalScale(Vec3(kDrawnScale));
  std::vector<Ref<Transform>> wheels = saloon(model.transform(), paint);

  // The waypoints hang under an object of their own; as children of the car they would move along
  // with it.
  GameObject& waypoints = rt.createObject(std::string(name) + " route");
  moving_car_script& script = car.addComponent<moving_car_script>();
  for (std::size_t k = 0; k < route.size(); ++k) {
    Vec3 at = route[k];
    // The height function replaces the y given: (-50, 0, -34) becomes ground(-50, -34).
    if (ground) at.y = ground(at.x, at.z);
    GameObject& p = pivot(waypoints.transform(), "Waypoint", at);
    script.position.emplace_back(&p.transform());
  }
  // The position is set first because the heading is taken from it. A single point leaves the
  // heading alone, and an empty route leaves the car where it was created.
  if (!script.position.empty()) {
    car.transform().setPosition(script.position.front()->position());
    if (script.position.size() > 1) car.transform().lookAt(*script.position[1]);
  }
  CarCruise& cruise = car.addComponent<CarCruise>();
  // Moved only now, since the waypoint loop above still had to call it.
  cruise.groundHeight = std::move(ground);
  cruise.wheels = std::move(wheels);
  // The radius as drawn, 0.34 x 1.35 = 0.459, because the wheels are inside the scaled model.
  cruise.wheelRadius = kWheelRadius * kDrawnScale;
  return car;
}

void addSceneryCars(Runtime& rt, const std::function<float(float, float)>& ground) {
  // South of the village, from the farm's side to the checkpoint's, clear of every house.
  buildSceneryCar(rt, "SceneryCar", {0.86f, 0.86f, 0.82f, 1},
                  {{-115, 0, -38}, {-50, 0, -34}, {0, 0, -40}, {50, 0, -36}, {112, 0, -42}}, ground);
  // North of it, between the outpost and the depot, under the northern post.
  buildSceneryCar(rt, "SceneryCar", {0.72f, 0.12f, 0.08f, 1},
                  {{-120, 0, 42}, {-62, 0, 38}, {-20, 0, 46}, {35, 0, 40}, {58, 0, 10}}, ground);
}

}  // namespace rl
