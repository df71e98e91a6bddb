#include "scenes/WeaponModels.h"

#include "combat/WeaponConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rl {
namespace {

enum class Finish { Gunmetal, Blued, Wood, Polymer, Olive, Lens, Brass, Fuel, Count };
constexpr std::size_t kFinishCount = static_cast<std::size_t>(Finish::Count);

struct FinishLook {
  const char* name;
  Vec4 color;
};
// clang-format off
constexpr std::array<FinishLook, kFinishCount> kFinishes{{
    {"Gunmetal", {0.29f, 0.30f, 0.32f, 1}},
    {"Blued",    {0.09f, 0.09f, 0.10f, 1}},
    {"Wood",     {0.45f, 0.27f, 0.14f, 1}},
    {"Polymer",  {0.16f, 0.16f, 0.15f, 1}},
    {"Olive",    {0.29f, 0.31f, 0.20f, 1}},
    {"Lens",     {0.10f, 0.20f, 0.32f, 1}},
    {"Brass",    {0.72f, 0.56f, 0.24f, 1}},
    {"Fuel",     {0.55f, 0.12f, 0.08f, 1}},
}};
// clang-format on

// How long one tile of a skin's pattern is on a weapon, metres.
constexpr float kPatternTile = 0.35f;

// Parts of one node, merged into one mesh per finish so a model costs a few draws.
class Assembly {
 public:
  void box(Finish f, Vec3 size, Vec3 at, Vec3 euler = Vec3(0.0f)) {
    add(f, *primitives::box(size), at, euler);
  }
  // Cylinders along the weapon (z), upright (y) or across it (x).
  void tubeZ(Finish f, float radius, float length, Vec3 at, int segments = 16) {
    add(f, *primitives::cylinder(radius, length, segments), at, {90, 0, 0});
  }
  void tubeY(Finish f, float radius, float length, Vec3 at, Vec3 euler = Vec3(0.0f),
             int segments = 12) {
    add(f, *primitives::cylinder(radius, length, segments), at, euler);
  }
  void tubeX(Finish f, float radius, float length, Vec3 at, int segments = 12) {
    add(f, *primitives::cylinder(radius, length, segments), at, {0, 0, 90});
  }
  void coneZ(Finish f, float radius, float length, Vec3 at) {
    add(f, *primitives::cone(radius, length, 14), at, {90, 0, 0});
  }
  void ball(Finish f, float radius, Vec3 at) {
    add(f, *primitives::sphere(radius, 14, 10), at, {});
  }
  void capsule(Finish f, float radius, float height, Vec3 at) {
    add(f, *primitives::capsule(radius, height, 14, 5), at, {});
  }
  // A straight leg from one point to another (tripods, bipods, hoses).
  void strut(Finish f, float radius, Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    float length = glm::length(d);
    if (length <= 0.0f) return;
    // The cylinder runs along y: lay it along z, then turn z onto the strut.
    Vec3 dir = d / length;
    Vec3 up = std::abs(dir.y) > 0.99f ? axis::kForward : axis::kUp;
    Quat q = lookRotation(dir, up) * eulerToQuat({90, 0, 0});
    Mat4 m = glm::translate(Mat4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(q);
    part(f).append(*primitives::cylinder(radius, length, 8), m);
  }

  // A block along z from z = from to z = to whose top and bottom run straight from
  // (top.x, bottom.x) at `from` to (top.y, bottom.y) at `to`: stocks that taper.
  void taperedBlock(Finish f, float width, float from, float to, Vec2 top, Vec2 bottom) {
    if (from > to) {
      std::swap(from, to);
      std::swap(top.x, top.y);
      std::swap(bottom.x, bottom.y);
    }
    auto unit = primitives::box(Vec3(1.0f));
    std::vector<Vertex> vertices = unit->vertices();
    for (Vertex& v : vertices) {
      const float t = v.position.z + 0.5f, up = v.position.y + 0.5f;
      const float lo = bottom.x + (bottom.y - bottom.x) * t, hi = top.x + (top.y - top.x) * t;
      v.position = {v.position.x * width, lo + (hi - lo) * up, from + (to - from) * t};
    }
    Mesh block("tapered");
    block.set(std::move(vertices), unit->indices());
    block.recalculateNormals();
    part(f).append(block);
  }

  // One child object per finish under `node`.
  void attach(Runtime& rt, Transform& node,
              const std::array<std::shared_ptr<Material>, kFinishCount>& materials) {
    for (std::size_t i = 0; i < kFinishCount; ++i) {
      if (!parts_[i] || parts_[i]->triangleCount() == 0) continue;
      patternUvs(*parts_[i]);
      GameObject& o = rt.createObject(kFinishes[i].name, &node);
      o.setLayer(node.gameObject().layer());
      o.addComponent<MeshRenderer>(parts_[i], materials[i]);
    }
  }

 private:
  // Texture coordinates from the model's own metres, projected along each face's main
  // axis, so a skin's pattern runs on at one size over every part instead of stretching
  // once over each face.
  static void patternUvs(Mesh& mesh) {
    std::vector<Vertex> vertices = mesh.vertices();
    for (Vertex& v : vertices) {
      const Vec3 n = glm::abs(v.normal), p = v.position / kPatternTile;
      v.uv = n.x >= n.y && n.x >= n.z ? Vec2(p.z, p.y) : n.y >= n.z ? Vec2(p.z, p.x) : Vec2(p.x, p.y);
    }
    mesh.set(std::move(vertices), mesh.indices());
  }

  Mesh& part(Finish f) {
    auto& p = parts_[static_cast<std::size_t>(f)];
    if (!p)
      p = std::make_shared<Mesh>(std::string("weapon_") +
                                 kFinishes[static_cast<std::size_t>(f)].name);
    return *p;
  }
  void add(Finish f, const Mesh& mesh, Vec3 at, Vec3 euler) {
    Mat4 m = glm::translate(Mat4(1.0f), at) * glm::mat4_cast(eulerToQuat(euler));
    part(f).append(mesh, m);
  }

  std::array<std::shared_ptr<Mesh>, kFinishCount> parts_;
};

// Builds the nodes of one model: the root's own parts and named child nodes.
class ModelBuilder {
 public:
  ModelBuilder(Runtime& rt, Transform& parent, const std::string& name) : rt_(rt) {
    root_ = &rt.createObject(name, &parent);
    root_->setLayer(parent.gameObject().layer());
    for (std::size_t i = 0; i < kFinishCount; ++i)
      materials_[i] = Material::make(kFinishes[i].color, kFinishes[i].name);
  }

  GameObject& root() { return *root_; }
  Assembly& body() { return body_; }

  // An empty marker node at `at` in `parent` (the root unless given).
  Transform& point(const char* name, Vec3 at, Transform* parent = nullptr) {
    GameObject& o = rt_.createObject(name, parent ? parent : &root_->transform());
    o.setLayer(root_->layer());
    o.transform().setLocalPosition(at);
    return o.transform();
  }
  // A node with parts of its own (scope, gun pivot, tripod).
  Transform& node(const char* name, Vec3 at, const Assembly& parts, Transform* parent = nullptr) {
    Transform& t = point(name, at, parent);
    Assembly copy = parts;
    copy.attach(rt_, t, materials_);
    return t;
  }
  // The seated magazine ("Magazine") and, hidden in the same place, the fresh one a reload
  // brings up ("DummyMag"): the same parts around each node's origin.
  void magazine(const Assembly& parts, Vec3 at, Transform* parent = nullptr) {
    node(kMagazineNode, at, parts, parent);
    node(kDummyMagazineNode, at, parts, parent).gameObject().setActive(false);
  }
  // Parts of the root itself go on last, so named nodes come first among its children.
  GameObject& finish() {
    body_.attach(rt_, root_->transform(), materials_);
    return *root_;
  }

 private:
  Runtime& rt_;
  GameObject* root_;
  Assembly body_;
  std::array<std::shared_ptr<Material>, kFinishCount> materials_;
};

// A rifle scope lying along z around its own origin: tube, bells, turrets, rings, lenses.
Assembly scope(float tubeRadius, float length, float objectiveRadius) {
  Assembly s;
  float half = length * 0.5f;
  s.tubeZ(Finish::Blued, tubeRadius, length, {0, 0, 0}, 18);
  s.tubeZ(Finish::Blued, objectiveRadius, 0.07f, {0, 0, half - 0.02f}, 20);
  s.tubeZ(Finish::Blued, tubeRadius * 1.25f, 0.06f, {0, 0, -half + 0.01f}, 18);
  s.tubeY(Finish::Gunmetal, tubeRadius * 0.6f, 0.03f, {0, tubeRadius + 0.01f, 0.01f});
  s.tubeX(Finish::Gunmetal, tubeRadius * 0.6f, 0.03f, {tubeRadius + 0.01f, 0, 0.01f});
  for (float z : {-0.3f * length, 0.22f * length})
    s.box(Finish::Gunmetal, {tubeRadius * 2.6f, tubeRadius * 1.6f, 0.02f},
          {0, -tubeRadius * 1.2f, z});
  s.tubeZ(Finish::Lens, objectiveRadius * 0.86f, 0.004f, {0, 0, half + 0.016f}, 20);
  s.tubeZ(Finish::Lens, tubeRadius * 1.05f, 0.004f, {0, 0, -half - 0.021f}, 18);
  return s;
}

// A butt stock from the wrist (z = from) back to the butt (z = to): its comb runs from
// top.x to top.y and its underside from bottom.x to bottom.y, so the toe drops below the
// wrist as on a rifle's stock.
void buttStock(Assembly& a, Finish f, float width, float from, float to, Vec2 top, Vec2 bottom) {
  a.taperedBlock(f, width, from, to, top, bottom);
  // The butt plate across the end.
  const float hi = top.y, lo = bottom.y;
  a.box(Finish::Polymer, {width * 1.04f, (hi - lo) * 1.02f, 0.014f}, {0, (hi + lo) * 0.5f, to - 0.006f});
}

// A trigger guard: a flat bow under the receiver, open towards the grip.
void triggerGuard(Assembly& a, float y, float z) {
  a.box(Finish::Gunmetal, {0.010f, 0.006f, 0.075f}, {0, y - 0.045f, z});
  a.box(Finish::Gunmetal, {0.010f, 0.045f, 0.006f}, {0, y - 0.022f, z + 0.036f});
  a.box(Finish::Blued, {0.006f, 0.026f, 0.006f}, {0, y - 0.016f, z + 0.004f}, {-15, 0, 0});
}

// A box magazine around its own origin, tilted forward by `rake` degrees.
Assembly boxMagazine(Finish f, Vec3 size, float rake = 0.0f) {
  Assembly mag;
  mag.box(f, size, Vec3(0.0f), {rake, 0, 0});
  return mag;
}

void carbine(ModelBuilder& m) {
  Assembly& a = m.body();
  a.box(Finish::Gunmetal, {0.055f, 0.085f, 0.30f}, {0, 0.03f, 0.05f});
  a.box(Finish::Polymer, {0.062f, 0.066f, 0.26f}, {0, 0.035f, 0.33f});
  a.tubeZ(Finish::Blued, 0.011f, 0.24f, {0, 0.04f, 0.57f});
  a.tubeZ(Finish::Blued, 0.016f, 0.05f, {0, 0.04f, 0.71f});
  a.box(Finish::Gunmetal, {0.024f, 0.012f, 0.54f}, {0, 0.079f, 0.18f});
  a.box(Finish::Blued, {0.008f, 0.045f, 0.012f}, {0, 0.095f, 0.43f});
  m.magazine(boxMagazine(Finish::Polymer, {0.034f, 0.19f, 0.068f}, -14), {0, -0.085f, 0.13f});
  a.box(Finish::Polymer, {0.032f, 0.11f, 0.045f}, {0, -0.055f, -0.03f}, {18, 0, 0});
  a.tubeZ(Finish::Gunmetal, 0.016f, 0.16f, {0, 0.035f, -0.17f});
  a.box(Finish::Polymer, {0.045f, 0.10f, 0.16f}, {0, 0.005f, -0.25f});
  // A compact red-dot sight on the rail.
  a.box(Finish::Blued, {0.036f, 0.038f, 0.06f}, {0, 0.104f, 0.04f});
  a.tubeZ(Finish::Lens, 0.014f, 0.004f, {0, 0.107f, 0.072f});
  m.point(kMuzzleNode, {0, 0.04f, 0.74f});
  m.point(kShellEjectNode, {0.032f, 0.045f, 0.08f});
}

void battleRifle(ModelBuilder& m) {
  Assembly& a = m.body();
  a.box(Finish::Gunmetal, {0.056f, 0.09f, 0.34f}, {0, 0.03f, 0.06f});
  a.box(Finish::Wood, {0.066f, 0.072f, 0.32f}, {0, 0.025f, 0.39f});
  a.tubeZ(Finish::Blued, 0.012f, 0.30f, {0, 0.045f, 0.69f});
  a.tubeZ(Finish::Blued, 0.017f, 0.06f, {0, 0.045f, 0.86f});
  m.magazine(boxMagazine(Finish::Blued, {0.036f, 0.16f, 0.08f}), {0, -0.085f, 0.13f});
  a.box(Finish::Wood, {0.034f, 0.11f, 0.05f}, {0, -0.055f, -0.03f}, {18, 0, 0});
  buttStock(a, Finish::Wood, 0.05f, -0.07f, -0.41f, {0.055f, 0.048f}, {0.0f, -0.075f});
  a.box(Finish::Blued, {0.010f, 0.05f, 0.014f}, {0, 0.095f, 0.80f});
  // A short prism sight.
  a.box(Finish::Gunmetal, {0.03f, 0.02f, 0.08f}, {0, 0.085f, 0.05f});
  Assembly sight = scope(0.016f, 0.13f, 0.02f);
  m.node("Sight", {0, 0.115f, 0.05f}, sight);
  m.point(kMuzzleNode, {0, 0.045f, 0.90f});
  m.point(kShellEjectNode, {0.033f, 0.045f, 0.09f});
}

void shotgun(ModelBuilder& m) {
  Assembly& a = m.body();
  a.box(Finish::Gunmetal, {0.05f, 0.08f, 0.24f}, {0, 0.025f, 0.06f});
  a.tubeZ(Finish::Blued, 0.012f, 0.62f, {0, 0.05f, 0.49f});
  a.tubeZ(Finish::Blued, 0.011f, 0.50f, {0, 0.012f, 0.43f});
  a.tubeZ(Finish::Wood, 0.024f, 0.18f, {0, 0.014f, 0.40f}, 14);
  a.ball(Finish::Brass, 0.005f, {0, 0.066f, 0.79f});
  a.box(Finish::Wood, {0.034f, 0.10f, 0.05f}, {0, -0.05f, -0.03f}, {22, 0, 0});
  buttStock(a, Finish::Wood, 0.05f, -0.05f, -0.40f, {0.05f, 0.04f}, {0.0f, -0.10f});
  triggerGuard(a, 0.0f, 0.035f);
  m.point(kMuzzleNode, {0, 0.05f, 0.80f});
  m.point(kShellEjectNode, {0.03f, 0.04f, 0.08f});
}

// Shared by the three sniper rifles: barrel along z at height y, muzzle at its end.
void barrel(Assembly& a, float radius, float from, float to, float y) {
  a.tubeZ(Finish::Blued, radius * 1.25f, 0.12f, {0, y, from + 0.06f});
  a.tubeZ(Finish::Blued, radius, to - from - 0.12f, {0, y, (from + 0.12f + to) * 0.5f});
}

void boltAction(ModelBuilder& m) {
  Assembly& a = m.body();
  a.box(Finish::Wood, {0.06f, 0.07f, 0.50f}, {0, 0.005f, 0.22f});
  a.box(Finish::Wood, {0.05f, 0.10f, 0.09f}, {0, -0.04f, -0.04f}, {20, 0, 0});
  buttStock(a, Finish::Wood, 0.055f, -0.06f, -0.41f, {0.04f, 0.058f}, {-0.01f, -0.105f});
  // The raised comb under the cheek.
  a.box(Finish::Wood, {0.05f, 0.02f, 0.16f}, {0, 0.062f, -0.27f});
  triggerGuard(a, 0.0f, 0.035f);
  m.magazine(boxMagazine(Finish::Blued, {0.03f, 0.05f, 0.07f}), {0, -0.04f, 0.12f});
  a.tubeZ(Finish::Gunmetal, 0.021f, 0.24f, {0, 0.045f, 0.03f});
  a.tubeX(Finish::Gunmetal, 0.006f, 0.06f, {0.045f, 0.045f, -0.05f});
  a.ball(Finish::Gunmetal, 0.012f, {0.077f, 0.04f, -0.05f});
  barrel(a, 0.012f, 0.15f, 0.78f, 0.045f);
  m.node(kScopeNode, {0, 0.108f, 0.04f}, scope(0.02f, 0.34f, 0.028f));
  m.point(kMuzzleNode, {0, 0.045f, 0.79f});
  m.point(kShellEjectNode, {0.03f, 0.05f, 0.03f});
}

void marksman(ModelBuilder& m) {
  Assembly& a = m.body();
  a.box(Finish::Gunmetal, {0.058f, 0.095f, 0.36f}, {0, 0.03f, 0.06f});
  a.box(Finish::Polymer, {0.066f, 0.07f, 0.34f}, {0, 0.035f, 0.41f});
  a.box(Finish::Gunmetal, {0.024f, 0.012f, 0.66f}, {0, 0.083f, 0.24f});
  barrel(a, 0.012f, 0.58f, 0.86f, 0.04f);
  // The suppressor on the muzzle.
  a.tubeZ(Finish::Blued, 0.024f, 0.16f, {0, 0.04f, 0.94f}, 18);
  m.magazine(boxMagazine(Finish::Polymer, {0.038f, 0.14f, 0.075f}, -6), {0, -0.09f, 0.13f});
  a.box(Finish::Polymer, {0.032f, 0.11f, 0.045f}, {0, -0.055f, -0.03f}, {18, 0, 0});
  // A skeleton stock: the top bar with its cheek riser, the strut below and the butt pad.
  a.box(Finish::Polymer, {0.04f, 0.035f, 0.32f}, {0, 0.035f, -0.23f});
  a.box(Finish::Polymer, {0.034f, 0.028f, 0.13f}, {0, 0.066f, -0.25f});
  a.strut(Finish::Polymer, 0.014f, {0, -0.03f, -0.07f}, {0, -0.08f, -0.37f});
  a.box(Finish::Polymer, {0.05f, 0.16f, 0.03f}, {0, -0.02f, -0.385f});
  // The bipod folded under the hand guard.
  for (float x : {-0.018f, 0.018f}) a.tubeZ(Finish::Blued, 0.006f, 0.20f, {x, -0.01f, 0.45f}, 8);
  m.node(kScopeNode, {0, 0.118f, 0.06f}, scope(0.018f, 0.30f, 0.025f));
  m.point(kMuzzleNode, {0, 0.04f, 1.02f});
  m.point(kShellEjectNode, {0.033f, 0.045f, 0.08f});
}

void antiMateriel(ModelBuilder& m) {
  Assembly& a = m.body();
  a.box(Finish::Gunmetal, {0.08f, 0.12f, 0.52f}, {0, 0.03f, 0.08f});
  a.box(Finish::Gunmetal, {0.03f, 0.014f, 0.50f}, {0, 0.096f, 0.08f});
  barrel(a, 0.02f, 0.34f, 1.08f, 0.045f);
  // The big double-baffle muzzle brake.
  a.box(Finish::Blued, {0.10f, 0.055f, 0.05f}, {0, 0.045f, 1.08f});
  a.box(Finish::Blued, {0.10f, 0.055f, 0.05f}, {0, 0.045f, 1.15f});
  a.tubeZ(Finish::Blued, 0.026f, 0.12f, {0, 0.045f, 1.115f});
  m.magazine(boxMagazine(Finish::Blued, {0.06f, 0.10f, 0.13f}), {0, -0.08f, 0.18f});
  a.box(Finish::Polymer, {0.036f, 0.12f, 0.05f}, {0, -0.07f, -0.05f}, {18, 0, 0});
  a.box(Finish::Gunmetal, {0.07f, 0.14f, 0.30f}, {0, 0.0f, -0.33f});
  a.box(Finish::Polymer, {0.075f, 0.16f, 0.03f}, {0, -0.005f, -0.49f});
  a.box(Finish::Polymer, {0.04f, 0.035f, 0.14f}, {0, 0.09f, -0.30f});
  // Bipod legs standing forward and down.
  for (float x : {-0.04f, 0.04f})
    a.strut(Finish::Blued, 0.008f, {x * 0.5f, 0.0f, 0.62f}, {x * 2.5f, -0.25f, 0.72f});
  a.tubeX(Finish::Gunmetal, 0.012f, 0.08f, {0, 0.0f, 0.62f});
  m.node(kScopeNode, {0, 0.16f, 0.08f}, scope(0.024f, 0.38f, 0.036f));
  m.point(kMuzzleNode, {0, 0.045f, 1.18f});
  m.point(kShellEjectNode, {0.045f, 0.05f, 0.12f});
}

// The tripod and pintle under a mounted gun; the pivot is the node's origin.
Assembly tripod(float spread, float legRadius) {
  Assembly t;
  float h = kMountedGunPivotHeight;
  t.tubeY(Finish::Olive, 0.028f, 0.30f, {0, -0.15f, 0});
  t.box(Finish::Gunmetal, {0.12f, 0.05f, 0.12f}, {0, -0.02f, 0});
  t.tubeY(Finish::Olive, 0.05f, 0.06f, {0, -0.32f, 0}, {}, 14);
  for (float yaw : {180.0f, 60.0f, -60.0f}) {
    float r = glm::radians(yaw);
    Vec3 foot{std::sin(r) * spread, -h, std::cos(r) * spread};
    t.strut(Finish::Olive, legRadius, {0, -0.33f, 0}, foot);
    t.box(Finish::Olive, {0.07f, 0.015f, 0.07f}, foot + Vec3(0, 0.008f, 0));
  }
  return t;
}

void machineGun(ModelBuilder& m, float calibre, bool spadeGrips) {
  // calibre 0 (light) .. 1 (heavy) scales the receiver, barrel and ammunition.
  float s = 1.0f + 0.6f * calibre;
  Assembly gun;
  gun.box(Finish::Gunmetal, {0.08f * s, 0.12f * s, 0.42f + 0.18f * calibre}, {0, 0.06f, 0.05f});
  gun.box(Finish::Blued, {0.085f * s, 0.03f, 0.24f}, {0, 0.06f + 0.075f * s, 0.02f});
  float barrelEnd = 0.95f + 0.3f * calibre;
  float barrelStart = 0.26f + 0.1f * calibre;
  gun.tubeZ(Finish::Blued, 0.014f * s, barrelEnd - barrelStart,
            {0, 0.07f, (barrelStart + barrelEnd) * 0.5f});
  if (calibre > 0.6f) {
    // The heavy gun's perforated barrel jacket, shown as ribs.
    gun.tubeZ(Finish::Gunmetal, 0.034f, 0.30f, {0, 0.07f, barrelStart + 0.16f}, 18);
    for (int i = 0; i < 5; ++i)
      gun.tubeZ(Finish::Blued, 0.037f, 0.012f, {0, 0.07f, barrelStart + 0.04f + 0.06f * i}, 18);
  } else {
    gun.box(Finish::Gunmetal, {0.05f, 0.03f, 0.30f}, {0, 0.095f, barrelStart + 0.17f});
  }
  gun.coneZ(Finish::Blued, 0.022f * s, 0.07f, {0, 0.07f, barrelEnd + 0.03f});
  gun.box(Finish::Blued, {0.01f, 0.05f, 0.015f}, {0, 0.115f, barrelEnd - 0.05f});
  // The ammunition box on the right and the belt of rounds rising from it into the feed.
  const float boxX = 0.10f * s, boxTop = 0.06f * s;
  Assembly ammoBox;
  ammoBox.box(Finish::Olive, {0.10f * s, 0.12f * s, 0.14f + 0.1f * calibre}, Vec3(0.0f));
  ammoBox.box(Finish::Gunmetal, {0.104f * s, 0.012f, 0.05f}, {0, boxTop + 0.006f, 0});
  for (int i = 0; i < 4; ++i) {
    const float t = i / 3.0f;
    gun.box(Finish::Brass, {0.014f, 0.012f, 0.05f}, {boxX * (1.0f - 0.6f * t), boxTop + 0.02f + 0.035f * t, 0.06f},
            {0, 0, -35.0f * t});
  }
  if (spadeGrips) {
    // Two upright grips and the thumb trigger between them at the back plate.
    gun.box(Finish::Gunmetal, {0.16f, 0.14f, 0.02f}, {0, 0.06f, -0.27f});
    for (float x : {-0.075f, 0.075f}) {
      gun.strut(Finish::Gunmetal, 0.008f, {x * 0.9f, 0.06f, -0.28f}, {x, 0.06f, -0.36f});
      gun.tubeY(Finish::Polymer, 0.016f, 0.12f, {x, 0.06f, -0.37f});
    }
    gun.box(Finish::Brass, {0.05f, 0.03f, 0.01f}, {0, 0.07f, -0.35f});
  } else {
    gun.box(Finish::Polymer, {0.034f, 0.11f, 0.05f}, {0, -0.03f, -0.10f}, {18, 0, 0});
    gun.box(Finish::Polymer, {0.05f, 0.10f, 0.24f}, {0, 0.03f, -0.30f});
  }
  gun.box(Finish::Gunmetal, {0.05f, 0.05f, 0.10f}, {0, -0.01f, 0.02f});

  Transform& pivot = m.node(kGunPivotNode, {0, 0.02f, 0}, gun);
  m.magazine(ammoBox, {boxX, 0.0f, 0.06f}, &pivot);
  m.point(kMuzzleNode, {0, 0.07f, barrelEnd + 0.07f}, &pivot);
  m.point(kShellEjectNode, {-0.045f * s, 0.03f, 0.06f}, &pivot);
  m.node(kMountNode, {0, 0, 0}, tripod(0.55f + 0.25f * calibre, 0.016f + 0.008f * calibre));
}

void flameThrower(ModelBuilder& m) {
  Assembly& a = m.body();
  a.tubeZ(Finish::Gunmetal, 0.028f, 0.56f, {0, 0.04f, 0.22f});
  a.tubeZ(Finish::Blued, 0.02f, 0.16f, {0, 0.04f, 0.58f});
  a.coneZ(Finish::Blued, 0.028f, 0.05f, {0, 0.04f, 0.67f});
  a.tubeZ(Finish::Brass, 0.007f, 0.10f, {0, 0.0f, 0.60f}, 8);
  a.box(Finish::Polymer, {0.032f, 0.11f, 0.045f}, {0, -0.05f, -0.02f}, {15, 0, 0});
  a.box(Finish::Polymer, {0.03f, 0.10f, 0.04f}, {0, -0.04f, 0.36f}, {-5, 0, 0});
  // The fuel tank along the left of the body, its gauge and the hose back to the grip.
  a.tubeZ(Finish::Fuel, 0.06f, 0.30f, {-0.085f, 0.01f, 0.17f}, 20);
  a.ball(Finish::Fuel, 0.06f, {-0.085f, 0.01f, 0.32f});
  a.ball(Finish::Fuel, 0.06f, {-0.085f, 0.01f, 0.02f});
  a.tubeZ(Finish::Brass, 0.016f, 0.01f, {-0.085f, 0.01f, 0.385f});
  a.tubeX(Finish::Gunmetal, 0.008f, 0.06f, {-0.03f, 0.03f, 0.10f});
  a.strut(Finish::Polymer, 0.009f, {-0.085f, -0.04f, -0.01f}, {-0.01f, -0.03f, -0.08f});
  a.box(Finish::Gunmetal, {0.04f, 0.06f, 0.10f}, {0, 0.02f, -0.10f});
  m.point(kMuzzleNode, {0, 0.04f, 0.70f});
}

void rocketLauncher(ModelBuilder& m) {
  Assembly& a = m.body();
  // The launch tube over the shoulder, wider at the blast end, with its grips and sight.
  a.tubeZ(Finish::Olive, 0.045f, 1.05f, {0, 0.07f, 0.12f}, 20);
  a.tubeZ(Finish::Olive, 0.055f, 0.08f, {0, 0.07f, 0.62f}, 20);
  a.coneZ(Finish::Blued, 0.075f, 0.16f, {0, 0.07f, -0.47f});
  a.tubeZ(Finish::Gunmetal, 0.05f, 0.05f, {0, 0.07f, 0.12f}, 20);
  a.box(Finish::Polymer, {0.032f, 0.11f, 0.045f}, {0, -0.035f, -0.02f}, {15, 0, 0});
  a.box(Finish::Polymer, {0.03f, 0.10f, 0.04f}, {0, -0.03f, 0.30f}, {-8, 0, 0});
  triggerGuard(a, 0.012f, 0.02f);
  a.box(Finish::Blued, {0.03f, 0.06f, 0.08f}, {-0.06f, 0.12f, 0.22f});
  a.tubeZ(Finish::Lens, 0.012f, 0.004f, {-0.06f, 0.13f, 0.262f});
  // The loaded rocket's warhead standing out of the muzzle.
  a.tubeZ(Finish::Olive, 0.03f, 0.10f, {0, 0.07f, 0.70f}, 14);
  a.coneZ(Finish::Olive, 0.06f, 0.16f, {0, 0.07f, 0.83f});
  m.point(kMuzzleNode, {0, 0.07f, 0.90f});
  m.point(kRocketSpawnNode, {0, 0.07f, 0.92f});
}

void grenade(ModelBuilder& m) {
  Assembly& a = m.body();
  a.capsule(Finish::Olive, 0.032f, 0.09f, {0, 0, 0});
  for (float y : {-0.02f, 0.0f, 0.02f}) a.tubeY(Finish::Olive, 0.0335f, 0.004f, {0, y, 0}, {}, 16);
  a.tubeY(Finish::Gunmetal, 0.013f, 0.028f, {0, 0.055f, 0});
  a.box(Finish::Gunmetal, {0.014f, 0.075f, 0.008f}, {0, 0.02f, -0.036f}, {-8, 0, 0});
  a.tubeX(Finish::Brass, 0.004f, 0.02f, {0.016f, 0.06f, 0});
  a.tubeY(Finish::Brass, 0.011f, 0.003f, {0.03f, 0.06f, 0}, {0, 0, 90}, 12);
  // Where a throw leaves the hand.
  m.point(kMuzzleNode, {0, 0.075f, 0});
}

void plainRifle(ModelBuilder& m) {
  Assembly& a = m.body();
  a.box(Finish::Gunmetal, {0.055f, 0.09f, 0.5f}, {0, 0.03f, 0.1f});
  a.tubeZ(Finish::Blued, 0.012f, 0.3f, {0, 0.045f, 0.5f});
  a.box(Finish::Polymer, {0.032f, 0.11f, 0.045f}, {0, -0.055f, -0.03f}, {18, 0, 0});
  m.point(kMuzzleNode, {0, 0.045f, 0.65f});
}

}  // namespace

GameObject& buildWeaponModel(Runtime& runtime, int weaponNumber, Transform& parent) {
  runtime.beginBuild();
  ModelBuilder m(runtime, parent, "Weapon" + std::to_string(weaponNumber));
  switch (weaponNumber) {
    case 1:
      carbine(m);
      break;
    case 2:
      battleRifle(m);
      break;
    case 3:
      shotgun(m);
      break;
    case 4:
      boltAction(m);
      break;
    case 5:
      marksman(m);
      break;
    case 6:
      antiMateriel(m);
      break;
    case 7:
      machineGun(m, 0.0f, false);
      break;
    case 8:
      machineGun(m, 0.45f, false);
      break;
    case 9:
      machineGun(m, 1.0f, true);
      break;
    case kFlameThrowerNumber:
      flameThrower(m);
      break;
    case kGrenadeNumber:
      grenade(m);
      break;
    case kRocketLauncherNumber:
      rocketLauncher(m);
      break;
    default:
      log::warn("weapon model: there is no weapon {}; showing a plain rifle", weaponNumber);
      m.root().setName("WeaponPlain");
      plainRifle(m);
      break;
  }
  GameObject& root = m.finish();
  runtime.endBuild();
  return root;
}

Transform* findWeaponNode(Transform& root, std::string_view name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* below = findWeaponNode(*child, name)) return below;
  }
  return nullptr;
}

}  // namespace rl
