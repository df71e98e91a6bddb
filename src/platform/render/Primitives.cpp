/*
 * Builds meshes from a few dimensions, as vertices with outward normals plus index triples. Round
 * shapes are a profile spun around y by revolve(), with flat ends added by disc(). These shapes,
 * the box and the plane pass through finish(), which removes flat triangles and fixes the winding,
 * so a builder may list corners in either order but must get the normals right. The terrain fixes
 * its own winding and hands the mesh sections as well, since its index ranges must not shift.
 */
#include "platform/render/Primitives.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace rl::primitives {
namespace {

constexpr float kPi = 3.14159265358979f;

// Turns every triangle of a convex-ish shape so that it faces along its vertex normals.
void windOutwards(std::vector<Vertex>& v, std::vector<uint32_t>& idx) {
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec3& a = v[idx[i]].position;
    const Vec3& b = v[idx[i + 1]].position;
    const Vec3& c = v[idx[i + 2]].position;
    // The summed normals decide the facing. Corners (0,0,0), (1,0,0), (0,0,1) have the cross
    // product (0,-1,0); with normals pointing up the dot product is negative, so two corners swap
    // and the triangle faces up.
    Vec3 n = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
    if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(idx[i + 1], idx[i + 2]);
  }
}

// Drops triangles with two equal corners (the poles of a sphere grid).
void dropDegenerate(const std::vector<Vertex>& v, std::vector<uint32_t>& idx) {
  std::vector<uint32_t> kept;
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vec3 n = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                        v[idx[i + 2]].position - v[idx[i]].position);
    // The test is on area, so three corners in one line are dropped too. Vertices stay in the
    // array even if no triangle uses them any more.
    if (glm::dot(n, n) > 1e-14f) kept.insert(kept.end(), {idx[i], idx[i + 1], idx[i + 2]});
  }
  idx.swap(kept);
}

// Expects (across + 1) x (down + 1) vertices from base on, row by row. With across 4 the stride is
// 5, and the cell at row 1, column 2 gives (7, 12, 8) and (8, 12, 13) plus base.
void gridIndices(std::vector<uint32_t>& idx, uint32_t base, int across, int down) {
  const auto stride = static_cast<uint32_t>(across + 1);
  for (int r = 0; r < down; ++r)
    for (int c = 0; c < across; ++c) {
      uint32_t i0 = base + r * stride + c, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      idx.insert(idx.end(), {i0, i2, i1, i1, i2, i3});
    }
}

std::shared_ptr<Mesh> finish(const char* name, std::vector<Vertex> v, std::vector<uint32_t> idx) {
  dropDegenerate(v, idx);
  windOutwards(v, idx);
  auto mesh = std::make_shared<Mesh>(name);
  mesh->set(std::move(v), std::move(idx));
  return mesh;
}

// A ring-by-ring surface of revolution around y: profile gives (radius, y, normal r, normal y).
struct ProfilePoint {
  // The normal (nr, ny) may have any length but zero, as revolve() normalises it; v is the texture
  // coordinate along the profile.
  float radius, y, nr, ny, v;
};
void revolve(std::vector<Vertex>& out, std::vector<uint32_t>& idx,
             const std::vector<ProfilePoint>& profile, int segments) {
  auto base = static_cast<uint32_t>(out.size());
  // Each profile point yields segments + 1 vertices: the first column is repeated at the end with
  // u = 1, so the texture doesn't run backwards across the last segment.
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * s / segments;
      float cs = std::cos(a), sn = std::sin(a);
      Vertex vert;
      vert.position = {p.radius * cs, p.y, p.radius * sn};
      vert.normal = glm::normalize(Vec3(p.nr * cs, p.ny, p.nr * sn));
      vert.uv = {static_cast<float>(s) / segments, p.v};
      out.push_back(vert);
    }
  gridIndices(idx, base, segments, static_cast<int>(profile.size()) - 1);
}

// The rim gets vertices of its own, because its flat normal differs from that of the side it
// meets; sharing them would round off the edge.
void disc(std::vector<Vertex>& out, std::vector<uint32_t>& idx, float radius, float y, float ny,
          int segments) {
  auto centre = static_cast<uint32_t>(out.size());
  out.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}, Vec4(1.0f)});
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * s / segments;
    out.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                   {0, ny, 0},
                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)},
                   Vec4(1.0f)});
  }
  // The rim's first point is stored again at the end, so the last triangle needs no wrap-around:
  // it uses centre + segments and centre + segments + 1.
  for (int s = 0; s < segments; ++s)
    idx.insert(idx.end(), {centre, centre + 1 + s, centre + 2 + s});
}

// The coarse triangles of a terrain patch of cells [c0, c1) x [r0, r1) (even sides): one
// quad to each 2 x 2 block of cells. Blocks on the patch's rim keep every point of the
// rim, so the patch meets a neighbour drawn at either detail without a crack.
template <class Point>
void coarsePatch(std::vector<uint32_t>& out, const Point& point, int c0, int r0, int c1, int r1) {
  // Steps of two need even sides, which the caller checks; with an odd side the last block would
  // reach past the patch.
  for (int r = r0; r < r1; r += 2)
    for (int c = c0; c < c1; c += 2) {
      const uint32_t a = point(c, r), b = point(c + 2, r), e = point(c + 2, r + 2), d = point(c, r + 2);
      // The sides in order round the block (top, right, bottom, left) and which lie on the rim.
      const bool rim[4] = {r == r0, c + 2 == c1, r + 2 == r1, c == c0};
      // Inside the patch, two triangles replace the eight of the four cells.
      if (!rim[0] && !rim[1] && !rim[2] && !rim[3]) {
        out.insert(out.end(), {a, d, b, b, d, e});
        continue;
      }
      const uint32_t corners[4] = {a, b, e, d};
      const uint32_t halfway[4] = {point(c + 1, r), point(c + 2, r + 1), point(c + 1, r + 2), point(c, r + 1)};
      // The outline, starting at a corner whose two sides are whole, fanned from there: no
      // triangle of the fan then lies along one straight side.
      int start = -1;
      // Side k runs from corner k to the next one, and side (k + 3) % 4 ends at corner k. In the
      // patch's top left block, sides 0 and 3 lie on the rim, so corner 2 is the first with two
      // whole sides.
      for (int k = 0; k < 4 && start < 0; ++k)
        if (!rim[(k + 3) % 4] && !rim[k]) start = k;
      if (start < 0) {  // a patch one block across: fan from the block's middle point
        const uint32_t middle = point(c + 1, r + 1);
        // In such a patch every block has two opposite sides on the rim and comes through here, so
        // the halfway points on the sides they share match as well.
        for (int k = 0; k < 4; ++k) {
          const uint32_t from = corners[k], to = corners[(k + 1) % 4];
          out.insert(out.end(), {from, halfway[k], middle, halfway[k], to, middle});
        }
        continue;
      }
      std::vector<uint32_t> ring;
      for (int n = 0; n < 4; ++n) {
        const int k = (start + n) % 4;
        ring.push_back(corners[k]);
        if (rim[k]) ring.push_back(halfway[k]);
      }
      // The fan gives two triangles fewer than the ring has points: a block at the patch's corner
      // has 4 + 2 points and gets 4.
      for (std::size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
    }
}

}  // namespace

std::shared_ptr<Mesh> box(const Vec3& size) {
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  // A negative size would flip corners against the normals, hence the absolute value.
  Vec3 h = glm::abs(size) * 0.5f;
  // Each face: outward normal and two edge axes (finish() turns the winding outwards).
  const Vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    auto base = static_cast<uint32_t>(v.size());
    // The face's middle and its two half edges: size (2, 4, 6) gives the +x face middle (1, 0, 0)
    // and half edges (0, 0, 3) and (0, 2, 0).
    Vec3 n = f[0], u = f[1] * h, w = f[2] * h, c = n * h;
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec3 corners[4] = {c - u - w, c + u - w, c + u + w, c - u + w};
    // Faces share no vertices, so each keeps its flat normal and its full 0 to 1 texture square.
    for (int i = 0; i < 4; ++i) v.push_back({corners[i], n, uvs[i], Vec4(1.0f)});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return finish("box", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  // Fewer than two rings would leave only the poles and no surface.
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  // From the top pole to the bottom one. The radius is practically 0 at both, so one triangle of
  // each cell there is flat and finish() drops it.
  for (int r = 0; r <= rings; ++r) {
    float t = kPi * r / rings;
    float s = std::sin(t), c = std::cos(t);
    profile.push_back({radius * s, radius * c, s, c, static_cast<float>(r) / rings});
  }
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  revolve(v, idx, profile, segments);
  return finish("sphere", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  // Half the straight part: height 2 with radius 0.5 gives 0.5. A height below twice the radius
  // gives 0, which leaves a full sphere taller than the height asked for.
  float half = std::max(height * 0.5f - radius, 0.0f);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= capRings; ++r) {  // top cap, pole to equator
    float t = 0.5f * kPi * r / capRings;
    profile.push_back({radius * std::sin(t), half + radius * std::cos(t), std::sin(t),
                       std::cos(t), 0.0f});
  }
  // The equator appears in both caps, at +half and -half, and the band between the two rows is the
  // straight side. With half 0 the rows coincide and finish() drops the band.
  for (int r = 0; r <= capRings; ++r) {  // bottom cap, equator to pole
    float t = 0.5f * kPi + 0.5f * kPi * r / capRings;
    profile.push_back({radius * std::sin(t), -half + radius * std::cos(t), std::sin(t),
                       std::cos(t), 0.0f});
  }
  float total = 2.0f * (half + radius);
  // Spread by height rather than by ring, from 0 at the top to 1 at the bottom, so the long side
  // isn't squeezed into one ring's share.
  for (auto& p : profile) p.v = total > 0.0f ? (half + radius - p.y) / total : 0.0f;
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  revolve(v, idx, profile, segments);
  return finish("capsule", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  float h = height * 0.5f;
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  // Only the side; the discs below bring their own rims.
  revolve(v, idx, {{radius, h, 1, 0, 0}, {radius, -h, 1, 0, 1}}, segments);
  disc(v, idx, radius, h, 1.0f, segments);
  disc(v, idx, radius, -h, -1.0f, segments);
  return finish("cylinder", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  float h = height * 0.5f;
  // The side's normal leans up by the slope of the cone.
  float len = std::sqrt(height * height + radius * radius);
  // A height of 4 and radius 3 give a slant of 5 and the normal (0.8, 0.6). A cone of no size at
  // all falls back to pointing sideways.
  float nr = len > 0.0f ? height / len : 1.0f, ny = len > 0.0f ? radius / len : 0.0f;
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  // One apex vertex per column keeps each column's side normal.
  revolve(v, idx, {{0.0f, h, nr, ny, 0}, {radius, -h, nr, ny, 1}}, segments);
  disc(v, idx, radius, -h, -1.0f, segments);
  return finish("cone", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> plane(const Vec2& size, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  for (int r = 0; r <= subdivisions; ++r)
    for (int c = 0; c <= subdivisions; ++c) {
      float u = static_cast<float>(c) / subdivisions, w = static_cast<float>(r) / subdivisions;
      // Centred on the origin, with the texture stretched once over the whole plane however fine
      // the grid.
      v.push_back({{(u - 0.5f) * size.x, 0, (w - 0.5f) * size.y}, {0, 1, 0}, {u, w}, Vec4(1.0f)});
    }
  gridIndices(idx, 0, subdivisions, subdivisions);
  return finish("plane", std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> terrain(int columns, int rows, float cellSize, const HeightFunction& height,
                              const Vec3& origin, const ColorFunction& color) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  std::vector<float> heights;
  heights.reserve(static_cast<std::size_t>(columns + 1) * (rows + 1));
  // Sampled row by row at the grid's corner points, origin included, in the order the other
  // overload reads. Without a height function the ground is flat.
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c)
      heights.push_back(height ? height(origin.x + c * cellSize, origin.z + r * cellSize) : 0.0f);
  return terrain(columns, rows, cellSize, heights, origin, color);
}

std::shared_ptr<Mesh> terrain(int columns, int rows, float cellSize, const std::vector<float>& heights,
                              const Vec3& origin, const ColorFunction& color) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  // Written as a negated test so that NaN is caught too.
  if (!(cellSize > 0.0f)) {
    log::warn("render: terrain cell size {} is not positive; using 1", cellSize);
    cellSize = 1.0f;
  }
  const std::size_t needed = static_cast<std::size_t>(columns + 1) * (rows + 1);
  if (heights.size() != needed)
    log::warn("render: terrain grid has {} heights for {} points; missing ones are flat",
              heights.size(), needed);
  // Neighbours past the border clamp to it, and missing or non-finite heights read as 0, so one
  // bad sample can't spread into the normals and bounds.
  auto at = [&](int c, int r) {
    c = std::clamp(c, 0, columns);
    r = std::clamp(r, 0, rows);
    std::size_t i = static_cast<std::size_t>(r) * (columns + 1) + c;
    float h = i < heights.size() ? heights[i] : 0.0f;
    return std::isfinite(h) ? h : 0.0f;
  };
  std::vector<Vertex> v;
  v.reserve(needed);
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      // Central differences (one-sided at the borders); the normal is (-dh/dx, 1, -dh/dz).
      int c0 = std::max(c - 1, 0), c1 = std::min(c + 1, columns);
      int r0 = std::max(r - 1, 0), r1 = std::min(r + 1, rows);
      // The divisor is two cells inside and one at a border. It can't be zero, since there is at
      // least one column and one row.
      float dx = (at(c1, r) - at(c0, r)) / ((c1 - c0) * cellSize);
      float dz = (at(c, r1) - at(c, r0)) / ((r1 - r0) * cellSize);
      Vertex vert;
      vert.position = origin + Vec3(c * cellSize, at(c, r), r * cellSize);
      vert.normal = glm::normalize(Vec3(-dx, 1.0f, -dz));
      // The texture coordinates grow by one per cell, so they don't depend on the cell size.
      vert.uv = {static_cast<float>(c), static_cast<float>(r)};
      if (color) vert.color = color(vert.position, vert.normal);
      v.push_back(vert);
    }
  // In patches, each culled on its own and, far away, drawn from triangles twice the size.
  const auto point = [&](int c, int r) { return static_cast<uint32_t>(r * (columns + 1) + c); };
  std::vector<uint32_t> idx, coarse;
  std::vector<MeshSection> sections;
  for (int r0 = 0; r0 < rows; r0 += kTerrainPatchCells)
    for (int c0 = 0; c0 < columns; c0 += kTerrainPatchCells) {
      // The last patch in each direction may be cut short.
      const int c1 = std::min(c0 + kTerrainPatchCells, columns), r1 = std::min(r0 + kTerrainPatchCells, rows);
      MeshSection section;
      section.first = static_cast<uint32_t>(idx.size());
      for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
          idx.insert(idx.end(), {point(c, r), point(c, r + 1), point(c + 1, r), point(c + 1, r), point(c, r + 1),
                                 point(c + 1, r + 1)});
      // Taken from the list's length before and after, so ranges follow one another without gaps
      // and stay multiples of three, as setSections() requires.
      section.count = static_cast<uint32_t>(idx.size()) - section.first;
      section.coarseFirst = static_cast<uint32_t>(coarse.size());
      // A patch with an odd side gets no coarse triangles, and its coarseCount is 0.
      if ((c1 - c0) % 2 == 0 && (r1 - r0) % 2 == 0) coarsePatch(coarse, point, c0, r0, c1, r1);
      section.coarseCount = static_cast<uint32_t>(coarse.size()) - section.coarseFirst;
      section.boundsMin = section.boundsMax = v[point(c0, r0)].position;
      // Both ends are included, because a patch of n cells has n + 1 points a side and shares its
      // rim with its neighbours.
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          section.boundsMin = glm::min(section.boundsMin, v[point(c, r)].position);
          section.boundsMax = glm::max(section.boundsMax, v[point(c, r)].position);
        }
      sections.push_back(section);
    }
  // Swapping corners within a triangle leaves the section ranges valid. finish() would not do
  // here, as dropping triangles would shift them.
  windOutwards(v, idx);
  windOutwards(v, coarse);
  auto mesh = std::make_shared<Mesh>("terrain");
  mesh->set(std::move(v), std::move(idx));
  // Has to follow set(), which clears the sections and stores the triangles these ranges are
  // checked against.
  mesh->setSections(std::move(sections), std::move(coarse));
  return mesh;
}

}  // namespace rl::primitives
