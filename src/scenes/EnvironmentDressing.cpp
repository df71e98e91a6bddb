#include "scenes/EnvironmentDressing.h"

#include "audio/AmbienceBeds.h"
#include "audio/AudioPause.h"
#include "level/MissionTerrain.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/BuildingLooks.h"
#include "scenes/EnvironmentLook.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace rl {
namespace {

constexpr float kPointGap = 2.5f;   // from a prop's edge to a point someone stands on
constexpr float kPostGap = 6.0f;    // around a post the player looks out from
constexpr float kSightGap = 0.6f;   // from a prop to a line between a post and a target
constexpr float kEyeHeight = 1.6f;  // the player's eye over the post
constexpr float kChunk = 100.0f;    // props are merged into one mesh per square this wide
// Beyond this many metres from a chunk (in a plain view; farther through a scope) its props
// are drawn from coarser shapes, and the smallest of them not at all.
constexpr float kPropsCoarseBeyond = 90.0f;
constexpr float kSmallestFarPart = 0.5f;  // metres across
constexpr float kWaterLevel = -0.6f;
constexpr int kWaterLayer =
    4;  // not the layer the weapon leaves out of its second cast behind water

// ---------------------------------------------------------------------------------------
// What the props must leave free: the points, the posts and the lines of sight.

struct SightLine {
  Vec3 from, to;
};

struct Clearance {
  std::vector<Vec3> points;
  std::vector<Vec3> posts;
  std::vector<SightLine> lines;
  // The sniper posts with the way the player faces on each: they get cover of their own.
  std::vector<std::pair<Vec3, float>> coveredPosts;
};

// Feet, chest and head of a soldier on the target, seen from the eye over the post.
void addSightLines(Clearance& c, const Vec3& post, const std::vector<Vec3>& targets) {
  Vec3 eye = post + Vec3(0, kEyeHeight, 0);
  for (const Vec3& t : targets)
    for (float h : {0.3f, 1.0f, 1.9f}) c.lines.push_back({eye, t + Vec3(0, h, 0)});
}

void pointsOf(const Transform& list, Clearance& c, std::vector<Vec3>* targets) {
  for (const Transform* p : list.children()) {
    c.points.push_back(p->position());
    if (targets) targets->push_back(p->position());
  }
}

// Read off the point objects the map builder made: each list under the root holds its
// points, each gun station its targets; each spawn set a post and lists of targets.
Clearance gatherClearance(Runtime& rt, const Transform& root) {
  Clearance c;
  for (const Transform* list : root.children()) {
    if (list->gameObject().name() != "Gunners") {
      pointsOf(*list, c, nullptr);
      continue;
    }
    for (const Transform* station : list->children()) {
      c.points.push_back(station->position());
      c.posts.push_back(station->position());
      std::vector<Vec3> targets;
      for (const Transform* targetList : station->children()) pointsOf(*targetList, c, &targets);
      addSightLines(c, station->position(), targets);
    }
  }
  GameObject* sets = rt.find("Spawn Sets");
  if (!sets) {
    log::warn(
        "environment dressing: no \"Spawn Sets\" in the scene; props keep clear of the variant's "
        "points only");
    return c;
  }
  for (const Transform* kind : sets->transform().children())
    for (const Transform* set : kind->children()) {
      const Transform* post = set->find("PlayerSpawningPoint");
      std::vector<Vec3> targets;
      for (const Transform* list : set->children())
        if (list != post) pointsOf(*list, c, &targets);
      if (!post) continue;
      c.points.push_back(post->position());
      c.posts.push_back(post->position());
      addSightLines(c, post->position(), targets);
      if (kind->gameObject().name() == "SpawningInfoSniper") {
        Vec3 ahead = post->rotation() * axis::kForward;
        c.coveredPosts.emplace_back(post->position(), glm::degrees(std::atan2(ahead.x, ahead.z)));
      }
    }
  return c;
}

// Whether a standing cylinder (centre, radius, base and top heights) comes within the
// sight gap of the line.
bool blocksSight(const SightLine& line, const Vec2& centre, float radius, float base, float top,
                 float gap = kSightGap) {
  Vec2 a(line.from.x, line.from.z), d(line.to.x - line.from.x, line.to.z - line.from.z),
      p = a - centre;
  float reach = radius + gap;
  float qa = glm::dot(d, d), qb = 2.0f * glm::dot(p, d), qc = glm::dot(p, p) - reach * reach;
  float t0 = 0.0f, t1 = 1.0f;
  if (qa < 1e-6f) {
    if (qc > 0.0f) return false;
  } else {
    float disc = qb * qb - 4.0f * qa * qc;
    if (disc < 0.0f) return false;
    float s = std::sqrt(disc);
    t0 = std::max(0.0f, (-qb - s) / (2.0f * qa));
    t1 = std::min(1.0f, (-qb + s) / (2.0f * qa));
    if (t0 > t1) return false;
  }
  float y0 = glm::mix(line.from.y, line.to.y, t0), y1 = glm::mix(line.from.y, line.to.y, t1);
  return std::min(y0, y1) < top + gap && std::max(y0, y1) > base - gap;
}

// ---------------------------------------------------------------------------------------
// Placement.

// Decoration is the same every mission: draws from a generator seeded by the label.
class Dice {
 public:
  explicit Dice(const std::string& seed) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : seed) h = (h ^ ch) * 16777619u;
    gen_.seed(h);
  }
  float range(float a, float b) { return a + (b - a) * static_cast<float>(gen_() / 4294967296.0); }
  int index(int n) { return n > 0 ? static_cast<int>(gen_() % static_cast<uint32_t>(n)) : 0; }
  bool chance(float p) { return range(0.0f, 1.0f) < p; }

 private:
  std::mt19937 gen_;
};

struct Rules {
  float maxSlope = 24.0f;
  float buildingGap = 1.5f;
  float propGap = 0.6f;
  bool insideMap = true;  // quays and boats stand beyond the edge
};

class Placer {
 public:
  Placer(const MissionTerrain& terrain, Clearance clearance)
      : terrain_(terrain), clear_(std::move(clearance)) {}

  Vec2 half() const { return terrain_.map().size * 0.5f; }
  float height(float x, float z) const { return terrain_.height(x, z); }
  const MissionTerrain& terrain() const { return terrain_; }

  // The lowest ground under the footprint, so no edge of the prop floats on a slope.
  float groundUnder(const Vec2& c, float radius) const {
    float g = terrain_.height(c.x, c.y);
    for (Vec2 o : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)})
      g = std::min(g, terrain_.height(c.x + o.x * radius, c.y + o.y * radius));
    return g;
  }

  bool fits(const Vec2& c, float radius, float base, float height, const Rules& rules) const {
    Vec2 h = half();
    if (rules.insideMap) {
      if (std::fabs(c.x) > h.x - radius - 2.0f || std::fabs(c.y) > h.y - radius - 2.0f)
        return false;
      if (terrain_.slopeDegrees(c.x, c.y) > rules.maxSlope) return false;
    }
    if (terrain_.buildingAt(c.x, c.y, radius + rules.buildingGap)) return false;
    for (const Vec3& p : clear_.points)
      if (glm::distance(c, Vec2(p.x, p.z)) < radius + kPointGap) return false;
    for (const Vec3& p : clear_.posts)
      if (glm::distance(c, Vec2(p.x, p.z)) < radius + kPostGap) return false;
    for (const auto& [centre, r] : placed_)
      if (glm::distance(c, centre) < radius + r + rules.propGap) return false;
    for (const SightLine& l : clear_.lines)
      if (blocksSight(l, c, radius, base, base + height)) return false;
    return true;
  }

  void take(const Vec2& c, float radius) { placed_.emplace_back(c, radius); }

  // Whether a standing cylinder leaves every post's view of its targets open.
  // Cover beside a post is checked closely (`gap`): it is meant to come near the lines.
  bool clearOfSight(const Vec2& c, float radius, float base, float top, float gap = kSightGap) const {
    for (const SightLine& l : clear_.lines)
      if (blocksSight(l, c, radius, base, top, gap)) return false;
    return true;
  }
  const Clearance& clearance() const { return clear_; }

 private:
  const MissionTerrain& terrain_;
  Clearance clear_;
  std::vector<std::pair<Vec2, float>> placed_;
};

// ---------------------------------------------------------------------------------------
// Geometry: every prop is merged into one mesh per chunk of the map, so a few hundred
// props cost a handful of draw calls.

struct Frame {
  Vec3 base{0.0f};
  float yaw = 0.0f;

  Quat turn() const { return eulerToQuat({0, yaw, 0}); }
  Mat4 matrix() const { return glm::translate(Mat4(1.0f), base) * glm::mat4_cast(turn()); }
  Vec3 point(const Vec3& local) const { return base + turn() * local; }
};

Mat4 trs(const Vec3& position, const Vec3& euler, const Vec3& size) {
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(eulerToQuat(euler)) *
         glm::scale(Mat4(1.0f), size);
}

class PropMeshes {
 public:
  // Chunks `size` wide over a map of `half` extents; props beyond the edge join the
  // chunk at the edge, so the far quays and boats add no draw calls of their own.
  PropMeshes(float size, const Vec2& half) : size_(size), half_(half) {}

  // Adds `unit` moved by `transform`; far away the chunk shows `coarse` in its place, or
  // nothing there when it is null.
  void add(const Vec3& anchor, const Mesh& unit, const Mesh* coarse, const Mat4& transform, const Vec4& color) {
    Vec2 at = glm::clamp(Vec2(anchor.x, anchor.z), -half_, half_ - 0.01f);
    Chunk& chunk = chunks_[{static_cast<int>(std::floor(at.x / size_)),
                            static_cast<int>(std::floor(at.y / size_))}];
    append(chunk.fine, unit, transform, color);
    if (coarse) append(chunk.coarse, *coarse, transform, color);
  }

  void finish(Runtime& rt, Transform& parent, const std::string& name,
              const std::shared_ptr<Material>& material) {
    for (auto& [key, chunk] : chunks_) {
      if (chunk.fine.indices.empty()) continue;
      // The coarse shapes' vertices follow the chunk's own in one buffer.
      const auto base = static_cast<uint32_t>(chunk.fine.vertices.size());
      std::vector<uint32_t> coarse = std::move(chunk.coarse.indices);
      for (uint32_t& i : coarse) i += base;
      std::vector<Vertex> vertices = std::move(chunk.fine.vertices);
      vertices.insert(vertices.end(), chunk.coarse.vertices.begin(), chunk.coarse.vertices.end());
      auto mesh = std::make_shared<Mesh>(name);
      mesh->set(std::move(vertices), std::move(chunk.fine.indices));
      MeshSection whole;
      whole.count = static_cast<uint32_t>(mesh->indices().size());
      whole.coarseCount = static_cast<uint32_t>(coarse.size());
      whole.boundsMin = mesh->boundsMin();
      whole.boundsMax = mesh->boundsMax();
      mesh->setSections({whole}, std::move(coarse));
      GameObject& o = rt.createObject(
          name + " " + std::to_string(key.first) + "," + std::to_string(key.second), &parent);
      o.addComponent<MeshRenderer>(std::move(mesh), material).coarseBeyond = kPropsCoarseBeyond;
    }
    chunks_.clear();
  }

 private:
  struct Part {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
  };
  struct Chunk {
    Part fine, coarse;
  };
  static void append(Part& part, const Mesh& unit, const Mat4& transform, const Vec4& color) {
    auto base = static_cast<uint32_t>(part.vertices.size());
    glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex v : unit.vertices()) {
      v.position = Vec3(transform * Vec4(v.position, 1.0f));
      Vec3 n = normals * v.normal;
      float len = glm::length(n);
      v.normal = len > 0.0f ? n / len : Vec3(0, 1, 0);
      v.color = color;
      part.vertices.push_back(v);
    }
    for (uint32_t i : unit.indices()) part.indices.push_back(base + i);
  }
  float size_;
  Vec2 half_;
  std::map<std::pair<int, int>, Chunk> chunks_;
};

struct Units {
  std::shared_ptr<Mesh> box = primitives::box();
  std::shared_ptr<Mesh> sphere = primitives::sphere(0.5f, 8, 6);
  std::shared_ptr<Mesh> cylinder = primitives::cylinder(0.5f, 1.0f, 8);
  std::shared_ptr<Mesh> cone = primitives::cone(0.5f, 1.0f, 8);
  std::shared_ptr<Mesh> mound = primitives::sphere(0.5f, 18, 8);  // dunes are big: smoother
  // What stands in for each far away.
  std::shared_ptr<Mesh> farSphere = primitives::sphere(0.5f, 5, 4);
  std::shared_ptr<Mesh> farCylinder = primitives::cylinder(0.5f, 1.0f, 5);
  std::shared_ptr<Mesh> farCone = primitives::cone(0.5f, 1.0f, 5);
  std::shared_ptr<Mesh> farMound = primitives::sphere(0.5f, 9, 4);

  // The far stand-in for `unit` drawn at `transform`: null for a part too small to see.
  const Mesh* far(const Mesh& unit, const Mat4& transform) const {
    const Vec3 extent = (unit.boundsMax() - unit.boundsMin()) *
                        Vec3(glm::length(Vec3(transform[0])), glm::length(Vec3(transform[1])), glm::length(Vec3(transform[2])));
    if (std::max({extent.x, extent.y, extent.z}) < kSmallestFarPart) return nullptr;
    if (&unit == sphere.get()) return farSphere.get();
    if (&unit == cylinder.get()) return farCylinder.get();
    if (&unit == cone.get()) return farCone.get();
    if (&unit == mound.get()) return farMound.get();
    return &unit;
  }
};

// Everything a variant's builder works with.
class Dresser {
 public:
  Dresser(Runtime& rt, Transform& root, const MissionTerrain& terrain, Clearance clearance,
          const std::string& seed)
      : placer(terrain, std::move(clearance)),
        dice(seed),
        rt_(rt),
        solid_(kChunk, placer.half()),
        glow_(1e6f, placer.half()) {
    GameObject& dressing = rt.createObject("Dressing", &root);
    // Prop vertices are in world space, wherever the root stands.
    dressing.transform().setPosition(Vec3(0.0f));
    dressing.transform().setRotation(kIdentityRotation);
    dressing_ = &dressing.transform();
    colliders_ = &rt.createObject("Colliders", dressing_).transform();
  }

  Runtime& runtime() { return rt_; }
  Transform& dressing() { return *dressing_; }

  // A place for a prop of this footprint and height, with the ground under it; the
  // footprint is taken so later props keep away from it.
  std::optional<Frame> spot(const Vec2& c, float radius, float height, const Rules& rules,
                            float yaw, float sink = 0.15f) {
    float base = rules.insideMap ? placer.groundUnder(c, radius * 0.6f) - sink : kWaterLevel;
    if (!placer.fits(c, radius, base, height + sink, rules)) return std::nullopt;
    placer.take(c, radius);
    ++props;
    return Frame{{c.x, base, c.y}, yaw};
  }

  void part(const Frame& f, const Mesh& unit, const Vec3& local, const Vec3& size,
            const Vec4& color, const Vec3& euler = Vec3(0.0f)) {
    const Mat4 at = f.matrix() * trs(local, euler, size);
    solid_.add(f.base, unit, units.far(unit, at), at, color);
  }
  void part(const Frame& f, const Mesh& unit, const Mat4& local, const Vec4& color) {
    const Mat4 at = f.matrix() * local;
    solid_.add(f.base, unit, units.far(unit, at), at, color);
  }
  // Lamp glass and the like: drawn unlit so it glows at dusk.
  void glow(const Frame& f, const Mesh& unit, const Vec3& local, const Vec3& size,
            const Vec4& color) {
    const Mat4 at = f.matrix() * trs(local, Vec3(0.0f), size);
    glow_.add(f.base, unit, units.far(unit, at), at, color);
  }

  // A named place with nothing to hit: what a test or a tool finds a prop by.
  void mark(const Frame& f, const char* name, const Vec3& local) {
    GameObject& o = rt_.createObject(name, dressing_);
    o.transform().setPosition(f.point(local));
    o.transform().setRotation(f.turn());
  }

  // A lamp's light: only at night, where it is what lights the quays.
  void light(const Frame& f, const Vec3& local, const Vec3& color, float intensity, float range) {
    GameObject& o = rt_.createObject("Lamp light", dressing_);
    o.transform().setPosition(f.point(local));
    Light& l = o.addComponent<Light>(LightType::Point);
    l.color = color;
    l.intensity = intensity;
    l.range = range;
  }

  // A box that stops bullets and soldiers, on the props' layer.
  void block(const Frame& f, const char* name, const Vec3& local, const Vec3& size,
             const Vec3& euler = Vec3(0.0f)) {
    GameObject& o = rt_.createObject(name, colliders_);
    o.setLayer(0);
    o.transform().setPosition(f.point(local));
    o.transform().setRotation(f.turn() * eulerToQuat(euler));
    o.addComponent<BoxCollider>(size);
  }
  // The same for a rounded prop: its own triangles.
  void blockMesh(const Frame& f, const char* name, const Mesh& unit, const Mat4& local) {
    GameObject& o = rt_.createObject(name, colliders_);
    o.setLayer(0);
    o.addComponent<MeshCollider>(unit.toTriangleSoup(f.matrix() * local));
  }

  Vec4 vary(const Vec4& color, float amount) {
    float k = 1.0f + dice.range(-amount, amount);
    return {std::min(color.r * k, 1.0f), std::min(color.g * k, 1.0f), std::min(color.b * k, 1.0f),
            color.a};
  }

  void finish() {
    solid_.finish(rt_, *dressing_, "Props", Material::make(Vec4(1.0f), "props"));
    auto lamps = Material::make(Vec4(1.0f), "lamps");
    lamps->unlit = true;
    glow_.finish(rt_, *dressing_, "Lamps", lamps);
  }

  Units units;
  Placer placer;
  Dice dice;
  int props = 0;

 private:
  Runtime& rt_;
  Transform* dressing_ = nullptr;
  Transform* colliders_ = nullptr;
  PropMeshes solid_, glow_;
};

// Tries candidates from `where` until `count` props of `build` stand or the tries run out.
// A prop's footprint and height grow with its drawn scale.
struct PropShape {
  float radius;
  float height;
};

using Where = std::function<std::optional<Vec2>()>;
using Build = std::function<void(Dresser&, const Frame&, float scale)>;

int scatter(Dresser& d, int count, const Where& where, PropShape shape, Vec2 scales,
            const Rules& rules, const Build& build) {
  int placed = 0;
  for (int tries = 0; placed < count && tries < count * 40; ++tries) {
    std::optional<Vec2> c = where();
    if (!c) continue;
    float s = d.dice.range(scales.x, scales.y);
    auto f = d.spot(*c, shape.radius * s, shape.height * s, rules, d.dice.range(0.0f, 360.0f));
    if (!f) continue;
    build(d, *f, s);
    ++placed;
  }
  return placed;
}

Where anywhere(Dresser& d, float margin = 4.0f) {
  return [&d, margin]() -> std::optional<Vec2> {
    Vec2 h = d.placer.half() - margin;
    return Vec2(d.dice.range(-h.x, h.x), d.dice.range(-h.y, h.y));
  };
}

Where around(Dresser& d, const Vec2& centre, float inner, float outer) {
  return [&d, centre, inner, outer]() -> std::optional<Vec2> {
    float a = d.dice.range(0.0f, 6.2831853f);
    float r = std::sqrt(d.dice.range(inner * inner, outer * outer));
    return centre + Vec2(std::cos(a), std::sin(a)) * r;
  };
}

// Outside the compounds, thicker on the high ground, as woods grow where nobody farms.
Where wilds(Dresser& d) {
  return [&d]() -> std::optional<Vec2> {
    Vec2 h = d.placer.half() - 4.0f;
    Vec2 c(d.dice.range(-h.x, h.x), d.dice.range(-h.y, h.y));
    for (const auto& area : d.placer.terrain().map().flatAreas)
      if (area.radius > 10.0f && glm::distance(c, area.centre) < area.radius + 6.0f)
        return std::nullopt;
    float high = std::clamp(d.placer.height(c.x, c.y) / 18.0f, 0.0f, 1.0f);
    if (!d.dice.chance(0.35f + 0.65f * high)) return std::nullopt;
    return c;
  };
}

// The compounds: the flat areas big enough to hold buildings.
std::vector<const MissionMap::FlatArea*> compounds(const MissionTerrain& terrain) {
  std::vector<const MissionMap::FlatArea*> out;
  for (const auto& area : terrain.map().flatAreas)
    if (area.radius > 10.0f) out.push_back(&area);
  return out;
}

// ---------------------------------------------------------------------------------------
// Props. Each builder draws at a frame standing on the ground; sizes grow with `s`.

const Vec4 kBark(0.36f, 0.25f, 0.16f, 1), kWood(0.56f, 0.42f, 0.25f, 1),
    kSand(0.74f, 0.60f, 0.40f, 1), kAdobe(0.74f, 0.60f, 0.44f, 1),
    kConcrete(0.56f, 0.55f, 0.52f, 1), kDarkMetal(0.20f, 0.21f, 0.23f, 1);

void conifer(Dresser& d, const Frame& f, float s) {
  d.part(f, *d.units.cylinder, {0, 1.5f * s, 0}, Vec3(0.45f, 3.0f, 0.45f) * s,
         d.vary(kBark, 0.15f));
  Vec4 needles = d.vary({0.13f, 0.30f, 0.15f, 1}, 0.2f);
  for (int k = 0; k < 3; ++k) {
    float r = (4.6f - 1.1f * k) * s, h = (3.6f - 0.5f * k) * s;
    d.part(f, *d.units.cone, {0, (2.2f + 2.3f * k) * s + h * 0.5f, 0}, {r, h, r},
           needles * (1.0f + 0.08f * k));
  }
  d.block(f, "Tree", {0, 3.0f * s, 0}, Vec3(0.5f, 6.0f, 0.5f) * s);
}

void broadleaf(Dresser& d, const Frame& f, float s) {
  d.part(f, *d.units.cylinder, {0, 1.6f * s, 0}, Vec3(0.5f, 3.2f, 0.5f) * s, d.vary(kBark, 0.15f));
  Vec4 leaves = d.vary({0.26f, 0.42f, 0.16f, 1}, 0.2f);
  d.part(f, *d.units.sphere, Vec3(0, 4.4f, 0) * s, Vec3(4.2f, 3.4f, 4.2f) * s, leaves);
  d.part(f, *d.units.sphere, Vec3(0.9f, 5.2f, 0.5f) * s, Vec3(2.8f) * s, leaves * 1.1f);
  d.part(f, *d.units.sphere, Vec3(-0.8f, 5.0f, -0.6f) * s, Vec3(3.0f) * s, leaves * 0.9f);
  d.block(f, "Tree", {0, 2.0f * s, 0}, Vec3(0.55f, 4.0f, 0.55f) * s);
}

void bush(Dresser& d, const Frame& f, float s, const Vec4& color) {
  Vec4 c = d.vary(color, 0.2f);
  d.part(f, *d.units.sphere, Vec3(0, 0.45f, 0) * s, Vec3(1.8f, 1.1f, 1.6f) * s, c);
  d.part(f, *d.units.sphere, Vec3(0.5f, 0.35f, 0.3f) * s, Vec3(1.1f, 0.8f, 1.1f) * s, c * 1.1f);
}

void rock(Dresser& d, const Frame& f, float s, const Vec4& color) {
  Vec3 tilt(d.dice.range(-15.0f, 15.0f), 0, d.dice.range(-15.0f, 15.0f));
  d.part(f, *d.units.sphere, Vec3(0, 0.3f, 0) * s, Vec3(2.0f, 1.4f, 1.6f) * s, d.vary(color, 0.12f),
         tilt);
  d.block(f, "Rock", Vec3(0, 0.35f, 0) * s, Vec3(1.6f, 0.9f, 1.3f) * s, tilt);
}

void fallenLog(Dresser& d, const Frame& f, float s) {
  d.part(f, *d.units.cylinder, Vec3(0, 0.25f, 0) * s, Vec3(0.5f, 4.0f, 0.5f) * s,
         d.vary(kBark, 0.15f), {0, 0, 90});
  d.block(f, "Log", Vec3(0, 0.25f, 0) * s, Vec3(4.0f, 0.5f, 0.5f) * s);
}

void palm(Dresser& d, const Frame& f, float s) {
  Vec4 bark = d.vary({0.50f, 0.38f, 0.24f, 1}, 0.1f);
  Vec3 top(0.0f);
  for (int k = 0; k < 5; ++k) {
    Vec3 at(0.06f * k * k * s, (0.8f + 1.5f * k) * s, 0);
    d.part(f, *d.units.cylinder, at, Vec3(0.42f - 0.04f * k, 1.7f, 0.42f - 0.04f * k) * s,
           bark * (1.0f - 0.04f * k), {0, 0, -4.0f * k});
    top = at + Vec3(0, 0.8f * s, 0);
  }
  Vec4 fronds = d.vary({0.24f, 0.42f, 0.14f, 1}, 0.15f);
  for (int k = 0; k < 8; ++k) {
    Mat4 frond = glm::translate(Mat4(1.0f), top) *
                 glm::mat4_cast(eulerToQuat(
                     {d.dice.range(18.0f, 34.0f), k * 45.0f + d.dice.range(-10.0f, 10.0f), 0})) *
                 glm::translate(Mat4(1.0f), Vec3(0, 0, 1.5f * s)) *
                 glm::scale(Mat4(1.0f), Vec3(0.7f, 0.06f, 3.2f) * s);
    d.part(f, *d.units.box, frond, fronds);
  }
  for (int k = 0; k < 3; ++k)
    d.part(f, *d.units.sphere, top + Vec3(std::cos(k * 2.1f), -0.3f, std::sin(k * 2.1f)) * 0.3f * s,
           Vec3(0.32f) * s, {0.35f, 0.26f, 0.12f, 1});
  d.block(f, "Palm", {0.3f * s, 3.8f * s, 0}, Vec3(0.5f, 7.6f, 0.5f) * s);
}

void dune(Dresser& d, const Frame& f, float s) {
  Mat4 shape = trs(Vec3(0, -0.6f * s, 0), Vec3(0.0f), Vec3(16.0f, 4.0f, 10.0f) * s);
  d.part(f, *d.units.mound, shape, d.vary(kSand, 0.06f));
  d.blockMesh(f, "Dune", *d.units.mound, shape);
}

void adobeWall(Dresser& d, const Frame& f, float length) {
  Vec4 c = d.vary(kAdobe, 0.08f);
  d.part(f, *d.units.box, {0, 1.0f, 0}, {length, 2.0f, 0.5f}, c);
  d.part(f, *d.units.box, {0, 2.05f, 0}, {length + 0.1f, 0.12f, 0.62f}, c * 0.85f);
  d.block(f, "Wall", {0, 1.05f, 0}, {length, 2.1f, 0.5f});
}

void stall(Dresser& d, const Frame& f) {
  static const Vec4 cloths[] = {{0.75f, 0.22f, 0.16f, 1},
                                {0.20f, 0.38f, 0.66f, 1},
                                {0.86f, 0.72f, 0.30f, 1},
                                {0.90f, 0.88f, 0.80f, 1}};
  for (float x : {-1.3f, 1.3f})
    for (float z : {-1.0f, 1.0f})
      d.part(f, *d.units.cylinder, {x, 1.25f, z}, {0.1f, 2.5f, 0.1f}, kWood * 0.8f);
  d.part(f, *d.units.box, {0, 2.55f, 0}, {3.0f, 0.08f, 2.4f}, cloths[d.dice.index(4)], {0, 0, 4});
  d.part(f, *d.units.box, {0, 0.45f, 0}, {2.4f, 0.9f, 1.0f}, d.vary(kWood, 0.1f));
  d.block(f, "Stall", {0, 0.45f, 0}, {2.4f, 0.9f, 1.0f});
}

void crates(Dresser& d, const Frame& f) {
  int n = 1 + d.dice.index(3);
  for (int k = 0; k < n; ++k) {
    float size = d.dice.range(0.9f, 1.2f);
    d.part(f, *d.units.box, {k * 1.25f - 0.6f, size * 0.5f, d.dice.range(-0.1f, 0.1f)}, Vec3(size),
           d.vary(kWood, 0.15f), {0, d.dice.range(-8.0f, 8.0f), 0});
  }
  if (n > 1) d.part(f, *d.units.box, {0, 1.45f, 0}, Vec3(0.9f), d.vary(kWood, 0.15f), {0, 20, 0});
  d.block(f, "Crates", {0, n > 1 ? 0.95f : 0.6f, 0}, {n * 1.25f, n > 1 ? 1.9f : 1.2f, 1.2f});
}

void barrels(Dresser& d, const Frame& f) {
  static const Vec4 paints[] = {
      {0.55f, 0.18f, 0.12f, 1}, {0.18f, 0.30f, 0.55f, 1}, {0.32f, 0.36f, 0.20f, 1}};
  Vec4 c = paints[d.dice.index(3)];
  int n = 2 + d.dice.index(3);
  for (int k = 0; k < n; ++k)
    d.part(f, *d.units.cylinder, {(k % 2) * 0.65f - 0.3f, 0.45f, (k / 2) * 0.65f - 0.3f},
           {0.6f, 0.9f, 0.6f}, d.vary(c, 0.15f));
  d.block(f, "Barrels", {0, 0.45f, 0}, {1.3f, 0.9f, 1.3f});
}

void sandbags(Dresser& d, const Frame& f, float length) {
  int perRow = std::max(2, static_cast<int>(length / 0.62f));
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < perRow - (row % 2); ++k) {
      float x = (k + 0.5f * (row % 2)) * 0.62f - length * 0.5f + 0.31f;
      d.part(f, *d.units.box, {x, 0.14f + row * 0.27f, 0}, {0.6f, 0.27f, 0.38f},
             d.vary({0.62f, 0.56f, 0.40f, 1}, 0.08f));
    }
  d.block(f, "Sandbags", {0, 0.42f, 0}, {length, 0.85f, 0.45f});
}

void container(Dresser& d, const Frame& f, int high) {
  static const Vec4 paints[] = {{0.62f, 0.20f, 0.14f, 1},
                                {0.16f, 0.32f, 0.58f, 1},
                                {0.22f, 0.44f, 0.28f, 1},
                                {0.82f, 0.48f, 0.14f, 1},
                                {0.52f, 0.53f, 0.55f, 1}};
  for (int k = 0; k < high; ++k) {
    Vec4 c = d.vary(paints[d.dice.index(5)], 0.08f);
    float y = 1.3f + 2.6f * k;
    d.part(f, *d.units.box, {0, y, 0}, {6.1f, 2.6f, 2.44f}, c,
           {0, k ? d.dice.range(-3.0f, 3.0f) : 0.0f, 0});
    d.part(f, *d.units.box, {3.06f, y, 0}, {0.05f, 2.4f, 2.3f}, c * 0.7f);
  }
  d.block(f, "Container", {0, 1.3f * high, 0}, {6.1f, 2.6f * high, 2.44f});
}

void lamp(Dresser& d, const Frame& f) {
  d.part(f, *d.units.cylinder, {0, 3.0f, 0}, {0.14f, 6.0f, 0.14f}, kDarkMetal);
  d.part(f, *d.units.box, {0.6f, 5.95f, 0}, {1.3f, 0.1f, 0.1f}, kDarkMetal);
  d.glow(f, *d.units.sphere, {1.15f, 5.8f, 0}, Vec3(0.35f), {1.0f, 0.82f, 0.52f, 1});
}

void bollard(Dresser& d, const Frame& f) {
  d.part(f, *d.units.cylinder, {0, 0.4f, 0}, {0.35f, 0.8f, 0.35f}, kDarkMetal);
}

// A long shed with a low gable roof and a roller door on the long side.
void warehouse(Dresser& d, const Frame& f, const Vec3& size, const Vec4& walls) {
  d.part(f, *d.units.box, {0, size.y * 0.5f, 0}, size, walls);
  float side = size.z / std::sqrt(2.0f);
  Mat4 roof = glm::translate(Mat4(1.0f), Vec3(0, size.y, 0)) *
              glm::scale(Mat4(1.0f), Vec3(1.0f, 0.35f, 1.0f)) *
              glm::mat4_cast(eulerToQuat({0, 0, 45})) *
              glm::scale(Mat4(1.0f), Vec3(side, side, size.x + 0.6f));
  // The roof prism lies along z, so turn it to the shed's length.
  d.part(f, *d.units.box, glm::mat4_cast(eulerToQuat({0, 90, 0})) * roof, {0.38f, 0.40f, 0.42f, 1});
  for (float x : {-size.x * 0.25f, size.x * 0.25f})
    d.part(f, *d.units.box, {x, 2.4f, -size.z * 0.5f - 0.05f}, {5.0f, 4.8f, 0.1f}, walls * 0.7f);
  d.block(f, "Warehouse", {0, size.y * 0.5f, 0}, size);
}

// A harbour crane on four legs, its boom reaching out over the water along +z.
void crane(Dresser& d, const Frame& f) {
  Vec4 paint = d.vary({0.86f, 0.55f, 0.12f, 1}, 0.08f);
  for (float x : {-4.0f, 4.0f})
    for (float z : {-4.0f, 4.0f}) {
      d.part(f, *d.units.box, {x, 7.0f, z}, {0.8f, 14.0f, 0.8f}, paint);
      d.block(f, "Crane", {x, 7.0f, z}, {0.8f, 14.0f, 0.8f});
    }
  for (float z : {-4.0f, 4.0f}) d.part(f, *d.units.box, {0, 13.5f, z}, {8.8f, 0.8f, 0.8f}, paint);
  d.part(f, *d.units.box, {0, 16.5f, -1.0f}, {6.0f, 5.0f, 9.0f}, paint * 0.95f);
  d.part(f, *d.units.box, {0, 22.0f, -0.5f}, {1.0f, 7.0f, 1.0f}, paint);
  // Boom tipped up 12°, hinged at the machine house.
  d.part(f, *d.units.box,
         glm::translate(Mat4(1.0f), Vec3(0, 17.5f, 3.0f)) *
             glm::mat4_cast(eulerToQuat({-12, 0, 0})) *
             glm::translate(Mat4(1.0f), Vec3(0, 0, 14.0f)) *
             glm::scale(Mat4(1.0f), Vec3(1.4f, 1.4f, 28.0f)),
         paint);
  d.part(f, *d.units.box, {0, 17.5f, -9.5f}, {3.0f, 3.0f, 4.0f},
         kConcrete * 0.8f);  // counterweight
  d.part(f, *d.units.cylinder, {0, 14.5f, 30.0f}, {0.06f, 14.0f, 0.06f},
         kDarkMetal);  // hoist cable
  d.block(f, "Crane", {0, 16.5f, -1.0f}, {6.0f, 5.0f, 9.0f});
}

// A work boat afloat: hull with a pointed bow along +z, a wheelhouse and a mast.
void boat(Dresser& d, const Frame& f, float s) {
  static const Vec4 hulls[] = {{0.72f, 0.16f, 0.12f, 1},
                               {0.14f, 0.26f, 0.48f, 1},
                               {0.86f, 0.86f, 0.82f, 1},
                               {0.18f, 0.36f, 0.30f, 1}};
  Vec4 hull = d.vary(hulls[d.dice.index(4)], 0.08f);
  d.part(f, *d.units.box, Vec3(0, 0.4f, -1.0f) * s, Vec3(3.2f, 1.8f, 8.0f) * s, hull);
  d.part(f, *d.units.cone, Vec3(0, 0.4f, 4.4f) * s, Vec3(3.2f, 2.8f, 1.8f) * s, hull, {90, 0, 0});
  d.part(f, *d.units.box, Vec3(0, 1.34f, -0.4f) * s, Vec3(3.0f, 0.1f, 9.4f) * s, kWood);
  d.part(f, *d.units.box, Vec3(0, 2.4f, -2.6f) * s, Vec3(2.2f, 2.0f, 2.6f) * s,
         {0.92f, 0.90f, 0.84f, 1});
  d.part(f, *d.units.cylinder, Vec3(0, 4.8f, 0.8f) * s, Vec3(0.12f, 6.0f, 0.12f) * s, kDarkMetal);
  d.block(f, "Boat", Vec3(0, 0.8f, 0) * s, Vec3(3.2f, 2.6f, 10.0f) * s);
}

// A flat sheet of water with the tag and trigger the weapon looks for.
void water(Dresser& d, const char* name, const Vec2& centre, const Vec2& size,
           const std::shared_ptr<Material>& m) {
  GameObject& o = d.runtime().createObject(name, &d.dressing());
  o.setTag("Water");
  o.setLayer(kWaterLayer);
  o.transform().setPosition({centre.x, kWaterLevel, centre.y});
  o.addComponent<MeshRenderer>(primitives::plane(size, 1), m).castsShadow = false;
  BoxCollider& surface =
      o.addComponent<BoxCollider>(Vec3(size.x, 0.5f, size.y), Vec3(0, -0.25f, 0));
  surface.setTrigger(true);
}

// The sea all round the map, from a few metres inside its edge, so low shore shows wet.
void seaAround(Dresser& d, const Vec4& colour, const char* name) {
  auto sea = Material::make(colour, name);
  sea->blend = true;
  constexpr float kOut = 1400.0f, kIn = 4.0f;
  Vec2 h = d.placer.half();
  float w = h.x - kIn, n = h.y - kIn;
  water(d, "Sea south", {0, -(n + kOut) * 0.5f}, {2 * (w + kOut), kOut - n}, sea);
  water(d, "Sea north", {0, (n + kOut) * 0.5f}, {2 * (w + kOut), kOut - n}, sea);
  water(d, "Sea west", {-(w + kOut) * 0.5f, 0}, {kOut - w, 2 * n}, sea);
  water(d, "Sea east", {(w + kOut) * 0.5f, 0}, {kOut - w, 2 * n}, sea);
}

// A prop drawn at one size, for scatter().
Build atOneSize(void (*build)(Dresser&, const Frame&)) {
  return [build](Dresser& d, const Frame& f, float) { build(d, f); };
}

// Bushes and rocks in a place's own colours, scattered over the whole map.
void bushes(Dresser& d, int count, const Vec4& colour, Vec2 scales) {
  scatter(d, count, anywhere(d), {1.0f, 1.1f}, scales, Rules{},
          [colour](Dresser& dd, const Frame& f, float s) { bush(dd, f, s, colour); });
}
void rocks(Dresser& d, int count, const Vec4& colour, Vec2 scales) {
  scatter(d, count, anywhere(d), {1.0f, 1.0f}, scales, Rules{},
          [colour](Dresser& dd, const Frame& f, float s) { rock(dd, f, s, colour); });
}

// Crates and barrels standing about a compound.
void clutter(Dresser& d, const MissionMap::FlatArea& area, int crateStacks, int barrelGroups) {
  Rules flat;
  flat.maxSlope = 12.0f;
  scatter(d, crateStacks, around(d, area.centre, 0.0f, area.radius + 6.0f), {1.7f, 2.0f}, {1, 1}, flat,
          atOneSize(crates));
  scatter(d, barrelGroups, around(d, area.centre, 0.0f, area.radius + 6.0f), {1.0f, 1.0f}, {1, 1}, flat,
          atOneSize(barrels));
}

// ---------------------------------------------------------------------------------------
// The variants.

void dressDesert(Dresser& d) {
  const MissionTerrain& t = d.placer.terrain();
  Rules flat;
  flat.maxSlope = 12.0f;
  Rules loose;
  Rules dunes;
  dunes.maxSlope = 14.0f;
  dunes.propGap = 4.0f;
  scatter(d, 40, anywhere(d, 12.0f), {8.0f, 1.6f}, {0.7f, 1.3f}, dunes, dune);
  for (const auto* area : compounds(t)) {
    // Palms in the open ground round each compound, stalls and clutter between the houses.
    scatter(d, 9, around(d, area->centre, area->radius * 0.4f, area->radius + 18.0f), {4.0f, 8.4f},
            {0.85f, 1.15f}, loose, palm);
    scatter(d, 3, around(d, area->centre, 0.0f, area->radius), {2.0f, 2.8f}, {1, 1}, flat, atOneSize(stall));
    clutter(d, *area, 6, 4);
    scatter(d, 5, around(d, area->centre, area->radius * 0.5f, area->radius + 10.0f), {3.2f, 2.2f},
            {1, 1}, flat, [](Dresser& dd, const Frame& f, float) {
              adobeWall(dd, f, dd.dice.range(4.0f, 6.0f));
            });
    scatter(d, 3, around(d, area->centre, area->radius, area->radius + 14.0f), {2.2f, 0.9f}, {1, 1},
            flat, [](Dresser& dd, const Frame& f, float) { sandbags(dd, f, 4.0f); });
  }
  bushes(d, 70, {0.50f, 0.45f, 0.28f, 1}, {0.6f, 1.4f});
  rocks(d, 60, {0.72f, 0.55f, 0.40f, 1}, {0.8f, 2.6f});
}

void dressForest(Dresser& d) {
  const MissionTerrain& t = d.placer.terrain();
  Rules trees;
  trees.maxSlope = 30.0f;
  trees.propGap = 0.8f;
  scatter(d, 300, wilds(d), {2.3f, 8.2f}, {0.8f, 1.35f}, trees, conifer);
  scatter(d, 130, wilds(d), {2.3f, 6.8f}, {0.8f, 1.3f}, trees, broadleaf);
  for (const auto* area : compounds(t))
    scatter(d, 5, around(d, area->centre, area->radius, area->radius + 20.0f), {2.3f, 6.8f},
            {0.9f, 1.2f}, trees, broadleaf);
  bushes(d, 180, {0.22f, 0.38f, 0.14f, 1}, {0.7f, 1.5f});
  rocks(d, 70, {0.45f, 0.47f, 0.44f, 1}, {0.8f, 2.4f});
  scatter(d, 35, wilds(d), {2.0f, 0.6f}, {0.8f, 1.2f}, Rules{}, fallenLog);
}

// The quays stand on the water beyond the south and east edges of the map, where the
// ground runs low; along them warehouses, cranes, containers and moored boats.
void harbourFront(Dresser& d, const Vec2& from, const Vec2& to, const Vec2& seaward) {
  Vec2 half = d.placer.half();
  Vec2 along = glm::normalize(to - from);
  float length = glm::distance(from, to);
  float yaw = glm::degrees(std::atan2(seaward.x, seaward.y));  // +z of a prop faces the sea
  Rules out;
  out.insideMap = false;
  out.propGap = 0.3f;
  constexpr float kQuayDepth = 16.0f, kQuayTop = 1.2f;

  // The quay slab, reaching a metre under the map's edge so no gap shows.
  Vec2 mid = (from + to) * 0.5f + seaward * (kQuayDepth * 0.5f - 1.0f);
  Frame quay{{mid.x, kQuayTop, mid.y}, yaw};
  d.part(quay, *d.units.box, {0, -2.0f, 0}, {length, 4.0f, kQuayDepth}, kConcrete);
  d.block(quay, "Quay", {0, -2.0f, 0}, {length, 4.0f, kQuayDepth});
  ++d.props;

  auto onQuay = [&](float s, float depth) { return from + along * s + seaward * depth; };
  auto stand = [&](const Vec2& c, float radius, float height) -> std::optional<Frame> {
    auto f = d.spot(c, radius, height, out, yaw);
    if (f) f->base.y = kQuayTop;
    return f;
  };
  for (float s = 8.0f; s < length - 24.0f; s += 50.0f) {
    if (auto f = stand(onQuay(s + 12.0f, 6.0f), 13.0f, 10.0f))
      warehouse(
          d, *f, {24.0f, d.dice.range(7.0f, 9.0f), 10.0f},
          d.vary(d.dice.chance(0.5f) ? Vec4(0.50f, 0.56f, 0.60f, 1) : Vec4(0.62f, 0.36f, 0.26f, 1),
                 0.08f));
    if (auto f = stand(onQuay(s + 32.0f, 9.5f), 5.8f, 24.0f)) crane(d, *f);
    if (auto f = stand(onQuay(s + 43.0f, 4.0f), 3.2f, 5.2f)) container(d, *f, 1 + d.dice.index(2));
  }
  for (float s = 6.0f; s < length; s += 24.0f) {
    if (auto f = stand(onQuay(s, kQuayDepth - 1.6f), 1.2f, 6.0f)) lamp(d, *f);
    if (auto f = stand(onQuay(s + 12.0f, kQuayDepth - 1.4f), 0.3f, 0.8f)) bollard(d, *f);
  }
  // Moored alongside (bow along the quay), then a few lying off in the bay.
  for (float s = 20.0f; s < length - 10.0f; s += d.dice.range(24.0f, 40.0f)) {
    Vec2 c = onQuay(s, kQuayDepth + 2.6f);
    float size = d.dice.range(0.8f, 1.3f);
    if (auto f = d.spot(c, 5.5f * size, 6.0f * size, out, yaw + 90.0f)) boat(d, *f, size);
  }
  for (int k = 0; k < 7; ++k) {
    Vec2 c = onQuay(d.dice.range(0.0f, length), kQuayDepth + d.dice.range(40.0f, 220.0f));
    if (std::fabs(c.x) < half.x && std::fabs(c.y) < half.y) continue;
    float size = d.dice.range(0.9f, 1.6f);
    if (auto f = d.spot(c, 5.5f * size, 6.0f * size, out, d.dice.range(0.0f, 360.0f)))
      boat(d, *f, size);
  }
}

void dressHarbour(Dresser& d) {
  const MissionTerrain& t = d.placer.terrain();
  Vec2 h = d.placer.half();
  seaAround(d, {0.14f, 0.27f, 0.33f, 0.9f}, "sea");
  harbourFront(d, {-h.x * 0.56f, -h.y}, {h.x * 0.48f, -h.y}, {0, -1});
  harbourFront(d, {h.x, -h.y * 0.5f}, {h.x, h.y * 0.25f}, {1, 0});

  Rules flat;
  flat.maxSlope = 12.0f;
  for (const auto* area : compounds(t)) {
    scatter(d, 4, around(d, area->centre, area->radius * 0.3f, area->radius + 12.0f), {3.3f, 5.2f},
            {1, 1}, flat,
            [](Dresser& dd, const Frame& f, float) { container(dd, f, 1 + dd.dice.index(2)); });
    clutter(d, *area, 5, 4);
    scatter(d, 4, around(d, area->centre, area->radius * 0.5f, area->radius + 8.0f), {1.2f, 6.0f},
            {1, 1}, flat, atOneSize(lamp));
  }
  Rules trees;
  trees.maxSlope = 28.0f;
  scatter(d, 60, wilds(d), {2.3f, 6.8f}, {0.7f, 1.1f}, trees, broadleaf);
  bushes(d, 90, {0.30f, 0.38f, 0.20f, 1}, {0.6f, 1.3f});
  rocks(d, 50, {0.50f, 0.48f, 0.46f, 1}, {0.8f, 2.2f});
}


// --- the snowy mountain village ---

const Vec4 kSnow(0.92f, 0.94f, 0.98f, 1);

void snowyConifer(Dresser& d, const Frame& f, float s) {
  d.part(f, *d.units.cylinder, {0, 1.5f * s, 0}, Vec3(0.45f, 3.0f, 0.45f) * s, d.vary(kBark, 0.15f));
  Vec4 needles = d.vary({0.10f, 0.22f, 0.14f, 1}, 0.15f);
  for (int k = 0; k < 3; ++k) {
    float r = (4.4f - 1.1f * k) * s, h = (3.4f - 0.5f * k) * s, y = (2.2f + 2.3f * k) * s + h * 0.5f;
    d.part(f, *d.units.cone, {0, y, 0}, {r, h, r}, needles * (1.0f + 0.08f * k));
    // Snow lying on the upper half of each tier.
    d.part(f, *d.units.cone, {0, y + h * 0.28f, 0}, {r * 0.62f, h * 0.46f, r * 0.62f}, d.vary(kSnow, 0.03f));
  }
  d.block(f, "Tree", {0, 3.0f * s, 0}, Vec3(0.5f, 6.0f, 0.5f) * s);
}

void snowDrift(Dresser& d, const Frame& f, float s) {
  d.part(f, *d.units.mound, Vec3(0, 0.0f, 0), Vec3(9.0f, 1.2f, 5.5f) * s, d.vary(kSnow, 0.03f));
}

void snowyRock(Dresser& d, const Frame& f, float s) {
  rock(d, f, s, {0.40f, 0.41f, 0.43f, 1});
  d.part(f, *d.units.sphere, Vec3(0, 0.62f, 0) * s, Vec3(1.5f, 0.5f, 1.2f) * s, kSnow);
}

// Split logs stacked against the cold, under a lean-to roof with snow on it.
void woodpile(Dresser& d, const Frame& f) {
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 5 - row; ++k)
      d.part(f, *d.units.cylinder, {(k + row * 0.5f) * 0.34f - 0.7f, 0.17f + row * 0.3f, 0}, {0.32f, 1.6f, 0.32f},
             d.vary(kWood, 0.15f), {90, 0, 0});
  d.part(f, *d.units.box, {0, 1.25f, 0}, {2.2f, 0.08f, 2.0f}, kBark, {12, 0, 0});
  d.part(f, *d.units.box, {0, 1.32f, 0}, {2.2f, 0.08f, 2.0f}, kSnow, {12, 0, 0});
  d.block(f, "Woodpile", {0, 0.6f, 0}, {2.0f, 1.2f, 1.7f});
}

// A split-rail fence panel.
void fence(Dresser& d, const Frame& f, float length) {
  for (float x : {-length * 0.5f, 0.0f, length * 0.5f})
    d.part(f, *d.units.cylinder, {x, 0.6f, 0}, {0.12f, 1.2f, 0.12f}, d.vary(kBark, 0.1f));
  for (float y : {0.45f, 0.95f})
    d.part(f, *d.units.box, {0, y, 0}, {length, 0.08f, 0.06f}, d.vary(kWood, 0.1f));
}

void dressSnow(Dresser& d) {
  const MissionTerrain& t = d.placer.terrain();
  Rules trees;
  trees.maxSlope = 32.0f;
  trees.propGap = 0.8f;
  scatter(d, 320, wilds(d), {2.3f, 8.0f}, {0.8f, 1.35f}, trees, snowyConifer);
  Rules drifts;
  drifts.maxSlope = 16.0f;
  drifts.propGap = 3.0f;
  scatter(d, 45, anywhere(d, 12.0f), {7.0f, 1.0f}, {0.6f, 1.2f}, drifts, snowDrift);
  Rules flat;
  flat.maxSlope = 12.0f;
  for (const auto* area : compounds(t)) {
    scatter(d, 4, around(d, area->centre, 0.0f, area->radius + 6.0f), {1.6f, 1.5f}, {1, 1}, flat,
            atOneSize(woodpile));
    scatter(d, 6, around(d, area->centre, area->radius * 0.6f, area->radius + 12.0f), {2.6f, 1.2f}, {1, 1}, flat,
            [](Dresser& dd, const Frame& f, float) { fence(dd, f, 5.0f); });
    clutter(d, *area, 3, 0);
    scatter(d, 4, around(d, area->centre, area->radius, area->radius + 18.0f), {2.3f, 8.0f}, {0.9f, 1.2f}, trees,
            snowyConifer);
  }
  scatter(d, 80, anywhere(d), {1.0f, 1.0f}, {0.8f, 2.6f}, Rules{}, snowyRock);
}

// --- the industrial port at night ---

// A floodlight mast: a tall pole with a head of lamps that light the yard round it.
void floodlight(Dresser& d, const Frame& f) {
  d.part(f, *d.units.cylinder, {0, 5.0f, 0}, {0.3f, 10.0f, 0.3f}, kDarkMetal);
  d.part(f, *d.units.box, {0, 10.1f, 0}, {1.8f, 0.5f, 0.5f}, kDarkMetal);
  d.glow(f, *d.units.box, {0, 9.85f, 0.2f}, {1.6f, 0.3f, 0.12f}, {1.0f, 0.9f, 0.7f, 1});
  d.light(f, {0, 9.0f, 1.0f}, {1.0f, 0.86f, 0.62f}, 2.2f, 34.0f);
  d.block(f, "Mast", {0, 5.0f, 0}, {0.3f, 10.0f, 0.3f});
}

// A row of fuel tanks with a walkway ring.
void tank(Dresser& d, const Frame& f, float s) {
  Vec4 paint = d.vary({0.70f, 0.70f, 0.68f, 1}, 0.06f);
  d.part(f, *d.units.cylinder, Vec3(0, 4.0f, 0) * s, Vec3(9.0f, 8.0f, 9.0f) * s, paint);
  d.part(f, *d.units.cylinder, Vec3(0, 8.1f, 0) * s, Vec3(9.3f, 0.25f, 9.3f) * s, kDarkMetal);
  d.part(f, *d.units.cone, Vec3(0, 8.6f, 0) * s, Vec3(9.0f, 1.0f, 9.0f) * s, paint * 0.9f);
  d.glow(f, *d.units.sphere, Vec3(0, 9.2f, 0) * s, Vec3(0.3f), {1.0f, 0.2f, 0.15f, 1});  // aircraft warning lamp
  d.block(f, "Tank", Vec3(0, 4.0f, 0) * s, Vec3(6.4f, 8.0f, 6.4f) * s);
}

void dressNightPort(Dresser& d) {
  const MissionTerrain& t = d.placer.terrain();
  Vec2 h = d.placer.half();
  seaAround(d, {0.04f, 0.07f, 0.10f, 0.92f}, "night sea");
  harbourFront(d, {-h.x * 0.7f, -h.y}, {h.x * 0.6f, -h.y}, {0, -1});
  harbourFront(d, {-h.x, -h.y * 0.6f}, {-h.x, h.y * 0.3f}, {-1, 0});

  Rules flat;
  flat.maxSlope = 12.0f;
  for (const auto* area : compounds(t)) {
    scatter(d, 6, around(d, area->centre, area->radius * 0.3f, area->radius + 14.0f), {3.3f, 7.8f}, {1, 1}, flat,
            [](Dresser& dd, const Frame& f, float) { container(dd, f, 1 + dd.dice.index(3)); });
    scatter(d, 1, around(d, area->centre, area->radius + 8.0f, area->radius + 24.0f), {5.0f, 9.5f}, {0.9f, 1.1f},
            flat, tank);
    scatter(d, 2, around(d, area->centre, area->radius * 0.4f, area->radius + 6.0f), {1.0f, 10.5f}, {1, 1}, flat,
            atOneSize(floodlight));
    clutter(d, *area, 4, 5);
  }
  bushes(d, 60, {0.16f, 0.20f, 0.14f, 1}, {0.6f, 1.2f});
  rocks(d, 50, {0.34f, 0.34f, 0.36f, 1}, {0.8f, 2.2f});
}

// --- the jungle river camp ---

// A tall rainforest tree: a straight grey trunk with buttress roots and a wide crown.
void jungleTree(Dresser& d, const Frame& f, float s) {
  d.part(f, *d.units.cylinder, {0, 4.5f * s, 0}, Vec3(0.7f, 9.0f, 0.7f) * s, d.vary({0.42f, 0.38f, 0.32f, 1}, 0.1f));
  for (int k = 0; k < 4; ++k)
    d.part(f, *d.units.box, {0, 0.6f * s, 0}, Vec3(0.18f, 1.2f, 1.6f) * s, d.vary({0.40f, 0.36f, 0.30f, 1}, 0.1f),
           {0, 45.0f * k, 0});
  Vec4 leaves = d.vary({0.12f, 0.32f, 0.10f, 1}, 0.2f);
  d.part(f, *d.units.sphere, Vec3(0, 9.5f, 0) * s, Vec3(7.0f, 3.2f, 7.0f) * s, leaves);
  d.part(f, *d.units.sphere, Vec3(1.8f, 10.4f, 0.8f) * s, Vec3(4.2f, 2.6f, 4.2f) * s, leaves * 1.15f);
  d.part(f, *d.units.sphere, Vec3(-1.6f, 10.0f, -1.2f) * s, Vec3(4.6f, 2.4f, 4.6f) * s, leaves * 0.85f);
  d.block(f, "Tree", {0, 4.5f * s, 0}, Vec3(0.8f, 9.0f, 0.8f) * s);
}

// A fern: a fan of leaves bowed out from the middle.
void fern(Dresser& d, const Frame& f, float s) {
  Vec4 c = d.vary({0.16f, 0.40f, 0.12f, 1}, 0.2f);
  for (int k = 0; k < 6; ++k)
    d.part(f, *d.units.box,
           glm::rotate(Mat4(1.0f), glm::radians(60.0f * k), Vec3(0, 1, 0)) *
               glm::translate(Mat4(1.0f), Vec3(0, 0.35f * s, 0.55f * s)) *
               glm::rotate(Mat4(1.0f), glm::radians(35.0f), Vec3(1, 0, 0)) *
               glm::scale(Mat4(1.0f), Vec3(0.35f, 0.04f, 1.3f) * s),
           c * (k % 2 ? 1.1f : 0.95f));
}

// A ridge tent of canvas with a fly sheet, and a stilted hut with a palm thatch.
void tent(Dresser& d, const Frame& f) {
  Vec4 canvas = d.vary({0.34f, 0.36f, 0.24f, 1}, 0.08f);
  float side = 3.0f / std::sqrt(2.0f);
  d.part(f, *d.units.box,
         glm::translate(Mat4(1.0f), Vec3(0, 0.2f, 0)) * glm::scale(Mat4(1.0f), Vec3(1.0f, 0.9f, 1.0f)) *
             glm::mat4_cast(eulerToQuat({0, 0, 45})) * glm::scale(Mat4(1.0f), Vec3(side, side, 4.2f)),
         canvas);
  d.part(f, *d.units.box, {0, 0.02f, 0}, {3.4f, 0.04f, 4.4f}, canvas * 0.7f);
  d.block(f, "Tent", {0, 0.9f, 0}, {2.6f, 1.8f, 4.2f});
}

void stiltHut(Dresser& d, const Frame& f) {
  for (float x : {-1.8f, 1.8f})
    for (float z : {-1.6f, 1.6f}) d.part(f, *d.units.cylinder, {x, 0.8f, z}, {0.2f, 1.6f, 0.2f}, kBark);
  d.part(f, *d.units.box, {0, 1.7f, 0}, {4.2f, 0.2f, 3.8f}, kWood);
  d.part(f, *d.units.box, {0, 2.7f, 0}, {3.8f, 1.9f, 3.4f}, d.vary({0.55f, 0.46f, 0.30f, 1}, 0.08f));
  d.part(f, *d.units.box, {0, 2.3f, -1.72f}, {0.9f, 1.4f, 0.06f}, kBark);  // doorway
  d.part(f, *d.units.cone, {0, 4.4f, 0}, {6.4f, 2.0f, 6.0f}, d.vary({0.50f, 0.44f, 0.24f, 1}, 0.1f));
  d.block(f, "Hut", {0, 2.2f, 0}, {4.2f, 4.4f, 3.8f});
}

void dressJungle(Dresser& d) {
  const MissionTerrain& t = d.placer.terrain();
  // The river runs past the east edge of the map, where the ground falls to it, with
  // jungle standing on its far bank.
  Vec2 h = d.placer.half();
  auto river = Material::make({0.16f, 0.22f, 0.15f, 0.9f}, "river");
  river->blend = true;
  constexpr float kIn = 4.0f, kWidth = 110.0f, kBank = 60.0f;
  water(d, "River", {h.x - kIn + kWidth * 0.5f, 0.0f}, {kWidth, 2.0f * h.y + 600.0f}, river);
  Frame bank{{h.x - kIn + kWidth + kBank * 0.5f, 0.0f, 0.0f}, 0.0f};
  d.part(bank, *d.units.box, {0, -1.0f, 0}, {kBank, 4.0f, 2.0f * h.y + 600.0f}, {0.30f, 0.26f, 0.18f, 1});
  for (float z = -h.y - 250.0f; z < h.y + 250.0f; z += d.dice.range(9.0f, 16.0f)) {
    Frame tree{{bank.base.x + d.dice.range(-kBank * 0.4f, kBank * 0.4f), 1.0f, z}, d.dice.range(0.0f, 360.0f)};
    if (d.dice.chance(0.6f)) jungleTree(d, tree, d.dice.range(0.9f, 1.4f));
    else palm(d, tree, d.dice.range(0.9f, 1.2f));
    ++d.props;
  }

  Rules trees;
  trees.maxSlope = 30.0f;
  trees.propGap = 1.0f;
  scatter(d, 170, wilds(d), {3.6f, 12.0f}, {0.8f, 1.3f}, trees, jungleTree);
  scatter(d, 120, wilds(d), {4.0f, 8.4f}, {0.8f, 1.2f}, trees, palm);
  Rules flat;
  flat.maxSlope = 12.0f;
  for (const auto* area : compounds(t)) {
    scatter(d, 4, around(d, area->centre, 0.0f, area->radius + 4.0f), {2.6f, 1.8f}, {1, 1}, flat, atOneSize(tent));
    scatter(d, 2, around(d, area->centre, area->radius * 0.5f, area->radius + 10.0f), {3.2f, 5.4f}, {1, 1}, flat,
            atOneSize(stiltHut));
    clutter(d, *area, 4, 3);
    scatter(d, 6, around(d, area->centre, area->radius, area->radius + 16.0f), {4.0f, 8.4f}, {0.9f, 1.2f}, trees,
            palm);
  }
  scatter(d, 260, anywhere(d), {1.2f, 0.8f}, {0.7f, 1.6f}, Rules{}, fern);
  bushes(d, 160, {0.12f, 0.30f, 0.10f, 1}, {0.8f, 1.8f});
  rocks(d, 40, {0.36f, 0.38f, 0.32f, 1}, {0.8f, 2.0f});
}

// --- every variant: cover at the sniper posts ---

// A level deck under each post, a low sandbag wall round its front edge and a camouflage
// net on poles over it. The wall and the poles keep out of the post's view of its
// targets, so they only ever hide a man lying behind them.
// Whether a piece of cover would come near a point someone else stands on.
bool nearOtherPoint(Dresser& d, const Vec3& at, const Vec3& post, float radius) {
  for (const Vec3& p : d.placer.clearance().points)
    if (glm::distance(Vec2(p.x, p.z), Vec2(post.x, post.z)) > 0.01f &&
        glm::distance(Vec2(p.x, p.z), Vec2(at.x, at.z)) < radius + kPointGap)
      return true;
  return false;
}

void coverPosts(Dresser& d, BuildingStyle style, const Vec4& bags, const Vec4& net) {
  const auto& covered = d.placer.clearance().coveredPosts;
  std::vector<PostSite> sites;
  for (const auto& [post, yaw] : covered) sites.push_back({post, yaw});
  GameObject& platforms = d.runtime().createObject("Post platforms", &d.dressing());
  const std::vector<float> decks =
      buildPostPlatforms(d.runtime(), d.placer.terrain(), style, sites, platforms.transform());
  for (std::size_t i = 0; i < covered.size(); ++i) {
    const auto& [post, yaw] = covered[i];
    // Everything stands on the post's level deck, however the hill falls away under it.
    Frame at{post, yaw};
    at.base.y = decks[i];
    for (float turn : {-50.0f, 0.0f, 50.0f}) {
      Frame wall{at.base + eulerToQuat({0, yaw + turn, 0}) * Vec3(0, 0, 2.3f), yaw + turn};
      if (!d.placer.clearOfSight({wall.base.x, wall.base.z}, 0.85f, wall.base.y, wall.base.y + 0.5f, 0.1f) ||
          nearOtherPoint(d, wall.base, post, 0.85f))
        continue;
      int perRow = 3;
      for (int row = 0; row < 2; ++row)
        for (int k = 0; k < perRow - row; ++k)
          d.part(wall, *d.units.box, {(k + 0.5f * row) * 0.56f - 0.56f, 0.13f + row * 0.23f, 0}, {0.55f, 0.23f, 0.36f},
                 d.vary(bags, 0.08f));
      // No collider: from the post the soldiers fire up the slope, and a wall this low would
      // catch every round meant for the player and the launcher's rockets leaving the tube.
      d.mark(wall, "Sandbags", {0, 0.25f, 0});
    }
    // The net's poles stand behind and beside the player, none in his view of the field.
    bool roofed = true;
    std::vector<Vec3> poles;
    for (float x : {-1.9f, 1.9f}) poles.push_back(at.point({x, 0, -1.9f}));
    for (float x : {-2.45f, 2.45f}) poles.push_back(at.point({x, 0, 0.4f}));
    for (const Vec3& p : poles)
      roofed = roofed && d.placer.clearOfSight({p.x, p.z}, 0.08f, at.base.y, at.base.y + 2.6f, 0.2f) &&
               !nearOtherPoint(d, p, post, 0.1f);
    if (!roofed) continue;
    for (const Vec3& p : poles) {
      Frame pole{{p.x, at.base.y, p.z}, 0.0f};
      d.part(pole, *d.units.cylinder, {0, 1.3f, 0}, {0.08f, 2.6f, 0.08f}, kBark);
    }
    d.part(at, *d.units.box, {0, 2.6f, -0.5f}, {5.1f, 0.05f, 3.0f}, net, {-4, 0, 0});
    d.part(at, *d.units.box, {0, 2.5f, -2.0f}, {5.1f, 0.3f, 0.04f}, net * 0.9f);
  }
}

// A map without a variant of its own keeps its grass and gets a scatter of stones.
void dressPlain(Dresser& d) {
  rocks(d, 40, {0.48f, 0.46f, 0.43f, 1}, {0.8f, 2.0f});
}

struct Variant {
  const char* label;
  void (*dress)(Dresser&);
};

const Variant kVariants[] = {
    {kDesertEnvironment, dressDesert},   {kForestEnvironment, dressForest},
    {kHarbourEnvironment, dressHarbour}, {kSnowEnvironment, dressSnow},
    {kNightPortEnvironment, dressNightPort}, {kJungleEnvironment, dressJungle},
};

// The sandbags and net of each variant's posts, in its colours; the forest's for the rest.
void coverPostsFor(Dresser& d, const std::string& label) {
  struct Colours {
    const char* label;
    Vec4 bags, net;
  };
  static const Colours kColours[] = {
      {kSnowEnvironment, {0.78f, 0.78f, 0.76f, 1}, {0.82f, 0.84f, 0.86f, 1}},
      {kDesertEnvironment, {0.66f, 0.58f, 0.42f, 1}, {0.60f, 0.52f, 0.36f, 1}},
      {kNightPortEnvironment, {0.50f, 0.50f, 0.44f, 1}, {0.30f, 0.32f, 0.30f, 1}},
      {kHarbourEnvironment, {0.50f, 0.50f, 0.44f, 1}, {0.30f, 0.32f, 0.30f, 1}},
  };
  Vec4 bags(0.52f, 0.50f, 0.36f, 1), net(0.24f, 0.30f, 0.18f, 1);
  for (const Colours& c : kColours)
    if (label == c.label) {
      bags = c.bags;
      net = c.net;
    }
  coverPosts(d, buildingStyleFor(label), bags, net);
}

const Variant* findVariant(const std::string& label) {
  for (const Variant& v : kVariants)
    if (label == v.label) return &v;
  return nullptr;
}

// The place's own sound, all round the listener; it plays while the variant's root is on.
void addAmbience(Runtime& rt, Transform& root, const std::string& label) {
  Ambience kind;
  if (!ambienceFor(label, kind)) return;
  GameObject& o = rt.createObject("Ambience", &root);
  AudioSource& source = o.addComponent<AudioSource>();
  source.clip = ambienceBed(kind);
  source.loop = true;
  source.playOnAwake = true;
  source.spatialBlend = 0.0f;
  source.volume = 0.55f;
  AudioPause::govern(o, false);
  // Dressed as the root switches on, the source woke before it had its clip.
  if (source.isActiveAndEnabled() && !source.isPlaying()) source.play();
}

}  // namespace

int dressEnvironment(Runtime& rt, const std::string& label, Transform& root,
                     const MissionTerrain& terrain, const EnvironmentLooks& looks) {
  if (root.find("Dressing")) {
    log::warn("environment dressing: '{}' is dressed already; left as it is", label);
    return 0;
  }
  const Variant* variant = findVariant(label);
  if (!variant)
    log::warn(
        "environment dressing: no variant called '{}'; it gets a few rocks",
        label);

  Dresser d(rt, root, terrain, gatherClearance(rt, root), label);
  (variant ? variant->dress : dressPlain)(d);
  coverPostsFor(d, label);
  d.finish();
  if (variant) {
    // The buildings as this place builds them, in place of the map's plain ones.
    GameObject& buildings = rt.createObject("Buildings look", &d.dressing());
    buildBuildingLooks(rt, terrain, buildingStyleFor(label), buildings.transform());
    buildings.addComponent<ReplacesPlainBuildings>();
  }

  addAmbience(rt, root, label);

  EnvironmentLook* look = root.gameObject().getComponent<EnvironmentLook>();
  if (!look) look = &root.gameObject().addComponent<EnvironmentLook>();
  look->look = looks.find(label);
  log::info("environment dressing: {} props for '{}'", d.props, label);
  return d.props;
}

}  // namespace rl
