/*
 * Builds the scene and opens the window for the drawing benchmarks, so that they time the same
 * load. A caller opens the window first and stops on null, attaches its runtime's renderer to it,
 * and then calls buildBattlefield once on that runtime. Six figure and building meshes are made
 * once and shared by 240 small child objects, while one height function both shapes the terrain
 * and sets the soldiers on it.
 */
#pragma once
// The battlefield the frame benchmarks draw: 50 soldiers (capsule and box figures) and 20
// buildings on a terrain, with sun, fog, sky and a camp fire.
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace rl::bench {

// The mesh pointer comes in by value and moves into the renderer, so a caller that passes a
// variable keeps its own share for the next part. The position is local to the parent.
inline void part(Runtime& rt, Transform& parent, std::shared_ptr<Mesh> mesh, const Vec4& color, const Vec3& at) {
  GameObject& o = rt.createObject("Part", &parent);
  o.transform().setLocalPosition(at);
  o.addComponent<MeshRenderer>(std::move(mesh), Material::make(color));
}

inline void buildBattlefield(Runtime& rt) {
  Renderer& r = rt.system<Renderer>();
  r.settings.fog = true;
  r.settings.fogStart = 40;
  r.settings.fogEnd = 300;
  GameObject& cam = rt.createObject("Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 8, -25});
  cam.transform().lookAt(Vec3(0, 2, 30));
  cam.addComponent<Camera>().farClip = 500;
  GameObject& sun = rt.createObject("Sun");
  sun.transform().setEulerAngles({45, 30, 0});
  sun.addComponent<Light>(LightType::Directional);

  // Stays between -1.5 and 1.5 and is exactly 0 along x = 0, where the fire stands. Terrain and
  // soldiers must use the same function, or the figures would float or sink.
  auto height = [](float x, float z) { return 1.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f); };
  // As in the game, the ground takes shadows and throws none.
  rt.createObject("Terrain").addComponent<MeshRenderer>(
      primitives::terrain(128, 128, 4.0f, height, Vec3(-256, 0, -200)), Material::make(Vec4(0.4f, 0.5f, 0.25f, 1)))
      .castsShadow = false;

  auto body = primitives::capsule(0.28f, 1.3f), head = primitives::sphere(0.15f, 16, 10);
  auto pack = primitives::box({0.38f, 0.45f, 0.2f}), rifle = primitives::box({0.06f, 0.08f, 0.9f});
  for (int i = 0; i < 50; ++i) {
    GameObject& s = rt.createObject("Soldier");
    // Ten columns 3 apart, five rows 4 apart; i / 10 is an integer division. Soldier 23 is in
    // column 3, row 2: x = -6, z = 13, height about -0.38.
    Vec3 p(-15.0f + (i % 10) * 3.0f, 0, 5.0f + (i / 10) * 4.0f);
    s.transform().setPosition({p.x, height(p.x, p.z), p.z});
    part(rt, s.transform(), body, Vec4(0.33f, 0.38f, 0.24f, 1), {0, 1.0f, 0});
    part(rt, s.transform(), head, Vec4(0.8f, 0.62f, 0.48f, 1), {0, 1.8f, 0});
    part(rt, s.transform(), pack, Vec4(0.3f, 0.28f, 0.2f, 1), {0, 1.2f, -0.27f});
    part(rt, s.transform(), rifle, Vec4(0.1f, 0.1f, 0.1f, 1), {0.22f, 1.25f, 0.3f});
  }
  auto walls = primitives::box({5, 4, 6}), roof = primitives::cone(4.2f, 2.0f, 4);
  for (int i = 0; i < 20; ++i) {
    GameObject& b = rt.createObject("Building");
    // Radians, with four radii in turn around (0, 30). Building 5 has a = 3.5 and rad = 38, so it
    // stands near x = -35.6, z = 16.7.
    float a = i * 0.7f, rad = 30.0f + (i % 4) * 8.0f;
    b.transform().setPosition({std::cos(a) * rad, 0, 30.0f + std::sin(a) * rad});
    part(rt, b.transform(), walls, Vec4(0.8f, 0.75f, 0.65f, 1), {0, 2, 0});
    part(rt, b.transform(), roof, Vec4(0.45f, 0.22f, 0.16f, 1), {0, 5, 0});
  }
  GameObject& fire = rt.createObject("Fire");
  fire.transform().setPosition({0, 0.3f, 2});
  auto& ps = fire.addComponent<ParticleSystem>();
  ps.rateOverTime = 60;
  ps.additive = true;
  auto& glow = fire.addComponent<Light>(LightType::Point);
  glow.color = {1, 0.5f, 0.2f};
}

// A 1280x720 window without vsync, or null after telling the benchmark why it measured nothing.
inline std::unique_ptr<Window> openBenchWindow(::benchmark::State& state) {
  WindowOptions options;
  options.width = 1280;
  options.height = 720;
  // With vsync, swaps would wait for the display and its refresh rate would cap the result.
  options.vsync = false;
  std::string why;
  auto window = Window::open(options, why);
  if (!window) state.SkipWithError(("no display, nothing measured: " + why).c_str());
  return window;
}

}  // namespace rl::bench
