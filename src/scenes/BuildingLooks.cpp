/*
 * Turns plain building footprints into detailed buildings, merged into a few meshes for the whole
 * place. A style fixes the materials, colours and odds, and each building then draws its own
 * variations from a generator seeded by its place in the list, so a map looks the same on every
 * run. Parts are laid out in the building's own frame and written in the map's coordinates to
 * sinks shared by all buildings, one for each pair of facade and lit state. The sinks become
 * meshes once the last building is in. The platforms under the posts go the same way, without the
 * dice.
 */
#include "scenes/BuildingLooks.h"

#include "level/MissionTerrain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/EnvironmentDressing.h"
#include "scenes/FacadeTextures.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace rl {
namespace {

// ---------------------------------------------------------------------------------------
// Merged geometry: one mesh per facade (and one more for the windows lit at night).

struct Sink {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

struct SinkKey {
  Facade facade;
  bool lit;
  // Both fields must take part in the order: with `lit` left out, the map would hold glowing panes
  // and shaded windows as one mesh with one material.
  bool operator<(const SinkKey& o) const { return facade != o.facade ? facade < o.facade : lit < o.lit; }
};

// Draws in a building's own frame: x along its width, z along its depth (the front at
// -z), y up from its base; positions and UVs in metres.
class Shell {
 public:
  Shell(std::map<SinkKey, Sink>& sinks, const Vec3& base, float yaw) : sinks_(sinks) {
    // Turned first, then moved: the other order would swing the building round the map's origin
    // instead of its own.
    frame_ = glm::translate(Mat4(1.0f), base) * glm::mat4_cast(eulerToQuat({0, yaw, 0}));
    // Normals take the rotation without the move; with no scaling in the frame they need no
    // inverse transpose.
    turn_ = glm::mat3(frame_);
  }

  // A four-cornered face looking along `normal` (local); uv in picture repeats.
  void quad(Facade f, const std::array<Vec3, 4>& p, const std::array<Vec2, 4>& uv, const Vec3& normal,
            const Vec4& colour, bool lit = false) {
    Sink& s = sinks_[{f, lit}];
    // Indices count from this face's first vertex, since the sink may already hold other parts and
    // other buildings.
    auto base = static_cast<uint32_t>(s.vertices.size());
    Vec3 n = glm::normalize(turn_ * normal);
    for (int i = 0; i < 4; ++i) s.vertices.push_back({Vec3(frame_ * Vec4(p[i], 1.0f)), n, uv[i], colour});
    // Callers may give the corners round either way: the cross product shows which way their order
    // faces, and the indices are reversed when that is against `normal`. The test can stay in
    // local space because a rotation keeps handedness. The corners must still follow the outline,
    // as the two triangles share the diagonal from 0 to 2.
    bool outward = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), normal) > 0.0f;
    if (outward)
      s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
      s.indices.insert(s.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  void triangle(Facade f, const std::array<Vec3, 3>& p, const std::array<Vec2, 3>& uv, const Vec3& normal,
                const Vec4& colour) {
    Sink& s = sinks_[{f, false}];
    auto base = static_cast<uint32_t>(s.vertices.size());
    Vec3 n = glm::normalize(turn_ * normal);
    for (int i = 0; i < 3; ++i) s.vertices.push_back({Vec3(frame_ * Vec4(p[i], 1.0f)), n, uv[i], colour});
    bool outward = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), normal) > 0.0f;
    if (outward)
      s.indices.insert(s.indices.end(), {base, base + 1, base + 2});
    else
      s.indices.insert(s.indices.end(), {base, base + 2, base + 1});
  }

  // An upright rectangle from `a` to `b` (at the foot) between heights y0 and y1, facing
  // `normal`, the picture tiling by the metre.
  void wall(Facade f, const Vec2& a, const Vec2& b, float y0, float y1, const Vec3& normal, const Vec4& colour) {
    // The picture's v is counted from the building's base and not from y0, so that pieces of wall
    // above one another join without a step. With a tile of 2 m, a wall from 0 to 6 m would span v
    // from 0 to 3.
    float tile = facadeTileMetres(f), len = glm::distance(a, b);
    quad(f, {Vec3(a.x, y0, a.y), Vec3(b.x, y0, b.y), Vec3(b.x, y1, b.y), Vec3(a.x, y1, a.y)},
         {Vec2(0, y0 / tile), Vec2(len / tile, y0 / tile), Vec2(len / tile, y1 / tile), Vec2(0, y1 / tile)}, normal,
         colour);
  }

  // A whole picture (a window, a door) on a wall facing `normal`, centred at `centre`.
  // `from` and `to` pick a part of the picture (the glass of a window).
  void picture(Facade f, const Vec3& centre, const Vec3& normal, float width, float height, const Vec4& colour,
               bool lit = false, const Vec2& from = Vec2(0.0f), const Vec2& to = Vec2(1.0f), float out = 0.04f) {
    // The cross product with the up axis gives the direction along the wall, so `normal` must not
    // be vertical: the product would be zero and could not be normalized.
    Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), normal)) * (width * 0.5f);
    Vec3 up(0, height * 0.5f, 0);
    // Held a few centimetres off the wall, or the two would flicker at the same depth.
    Vec3 c = centre + normal * out;
    quad(f, {c - side - up, c + side - up, c + side + up, c - side + up},
         {Vec2(from.x, from.y), Vec2(to.x, from.y), Vec2(to.x, to.y), Vec2(from.x, to.y)}, normal, colour, lit);
  }

  // A box (slabs, posts, rails, chimneys), its faces tiling by the metre.
  void box(Facade f, const Vec3& centre, const Vec3& size, const Vec4& colour) {
    Vec3 h = size * 0.5f;
    float t = facadeTileMetres(f);
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
      for (float sign : {-1.0f, 1.0f}) {
        // The next two axes in turn span the face. On the faces across x the picture's u runs up
        // y, while on those across z it runs along x, so a picture with a grain lies a quarter
        // turned between them.
        Vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
        float hu = glm::dot(h, u), hv = glm::dot(h, v);
        Vec3 c = centre + n * glm::dot(h, axes[a]);
        quad(f, {c - u * hu - v * hv, c + u * hu - v * hv, c + u * hu + v * hv, c - u * hu + v * hv},
             {Vec2(0, 0), Vec2(2 * hu / t, 0), Vec2(2 * hu / t, 2 * hv / t), Vec2(0, 2 * hv / t)}, n, colour);
      }
  }

 private:
  std::map<SinkKey, Sink>& sinks_;
  Mat4 frame_;
  glm::mat3 turn_;
};

// ---------------------------------------------------------------------------------------
// The styles.

struct Palette {
  std::vector<Vec4> walls;    // plaster or board colours
  std::vector<Vec4> roofs;
  std::vector<Vec4> shutters;
  std::vector<Vec4> awnings;
};

// These values stand wherever a case of styleOf leaves them alone, so changing one can alter
// several styles. Shares are odds from 0 to 1, drawn per building, or per window for `litWindows`.
struct Style {
  Facade wall = Facade::Plaster;
  Facade secondWall = Facade::Brick;  // some buildings of the place are of this
  float secondShare = 0.3f;
  Facade roof = Facade::RoofTiles;
  float pitch = 30.0f;       // degrees of a pitched roof
  float flatShare = 0.0f;    // share of flat roofs behind a parapet
  // Large means a footprint of more than 150 square metres, such as 10 by 16 m.
  bool flatWhenLarge = true;  // a large block has a flat roof
  bool snowOnRoofs = false;
  bool chimneys = false;
  bool stilts = false;
  bool balconies = false;
  float awningShare = 0.0f;
  float litWindows = 0.0f;   // share of windows lit
  bool rollerDoor = false;
  float eaves = 0.35f;
  Palette palette;
};

Vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

Style styleOf(BuildingStyle s) {
  // Walls, roofs and shutters each need at least one colour, because building() picks a roof
  // colour even for a flat roof, and Dice::pick would divide by zero on an empty list. Awnings may
  // stay empty, as walls() checks for that.
  Style st;
  switch (s) {
    case BuildingStyle::Village:
      st.palette = {{rgb(0.95f, 0.91f, 0.80f), rgb(0.96f, 0.95f, 0.91f), rgb(0.92f, 0.82f, 0.62f)},
                    {rgb(0.72f, 0.34f, 0.22f), rgb(0.55f, 0.30f, 0.22f), rgb(0.62f, 0.40f, 0.28f)},
                    {rgb(0.30f, 0.45f, 0.30f), rgb(0.50f, 0.34f, 0.22f), rgb(0.32f, 0.40f, 0.52f)},
                    {}};
      st.balconies = true;
      st.chimneys = true;
      break;
    case BuildingStyle::Harbour:
      st.palette = {{rgb(0.60f, 0.74f, 0.86f), rgb(0.96f, 0.86f, 0.56f), rgb(0.92f, 0.70f, 0.66f),
                     rgb(0.96f, 0.95f, 0.92f), rgb(0.70f, 0.84f, 0.74f)},
                    {rgb(0.70f, 0.32f, 0.22f), rgb(0.46f, 0.42f, 0.40f)},
                    {rgb(0.22f, 0.36f, 0.56f), rgb(0.95f, 0.95f, 0.93f), rgb(0.28f, 0.46f, 0.34f)},
                    {rgb(0.20f, 0.40f, 0.70f), rgb(0.80f, 0.22f, 0.18f)}};
      st.secondShare = 0.2f;
      st.flatShare = 0.25f;
      st.balconies = true;
      st.awningShare = 0.25f;
      break;
    case BuildingStyle::Adobe:
      st.palette = {{rgb(0.90f, 0.76f, 0.58f), rgb(0.86f, 0.70f, 0.52f), rgb(0.95f, 0.88f, 0.74f)},
                    {rgb(0.80f, 0.68f, 0.52f)},
                    {rgb(0.45f, 0.32f, 0.20f), rgb(0.24f, 0.42f, 0.56f), rgb(0.30f, 0.48f, 0.44f)},
                    {rgb(0.78f, 0.22f, 0.16f), rgb(0.92f, 0.76f, 0.30f), rgb(0.22f, 0.42f, 0.66f),
                     rgb(0.90f, 0.88f, 0.80f)}};
      // A share of 0 never comes up, since Dice::chance asks for strictly less.
      st.secondShare = 0.0f;
      st.flatShare = 1.0f;
      st.balconies = true;
      st.awningShare = 0.5f;
      break;
    case BuildingStyle::Alpine:
      st.wall = Facade::Planks;
      st.secondWall = Facade::Plaster;
      st.secondShare = 0.4f;
      st.palette = {{rgb(0.62f, 0.44f, 0.30f), rgb(0.52f, 0.36f, 0.24f), rgb(0.70f, 0.52f, 0.36f)},
                    {rgb(0.40f, 0.30f, 0.26f)},
                    {rgb(0.62f, 0.20f, 0.16f), rgb(0.26f, 0.38f, 0.26f), rgb(0.90f, 0.88f, 0.84f)},
                    {}};
      st.pitch = 40.0f;
      // Large buildings keep their pitch; with flatShare left at 0 too, this style has no flat
      // roofs.
      st.flatWhenLarge = false;
      st.snowOnRoofs = true;
      st.chimneys = true;
      st.balconies = true;
      st.eaves = 0.6f;
      break;
    case BuildingStyle::Industrial:
      st.wall = Facade::Corrugated;
      st.secondWall = Facade::Concrete;
      st.secondShare = 0.3f;
      st.roof = Facade::Corrugated;
      st.pitch = 12.0f;
      st.flatWhenLarge = false;
      st.palette = {{rgb(0.52f, 0.60f, 0.66f), rgb(0.62f, 0.34f, 0.26f), rgb(0.40f, 0.52f, 0.42f),
                     rgb(0.70f, 0.70f, 0.68f)},
                    {rgb(0.46f, 0.48f, 0.50f), rgb(0.36f, 0.38f, 0.40f)},
                    {rgb(0.55f, 0.56f, 0.58f)},
                    {}};
      // The one style with lit rooms, and so the one that brings in the separate unlit mesh.
      st.litWindows = 0.55f;
      st.rollerDoor = true;
      st.eaves = 0.25f;
      break;
    case BuildingStyle::Stilts:
      st.wall = Facade::Planks;
      st.secondWall = Facade::Planks;
      st.secondShare = 0.0f;
      st.roof = Facade::Thatch;
      st.pitch = 38.0f;
      st.flatWhenLarge = false;
      // Takes a path of its own through building(), which leaves out balconies, chimneys, flat
      // roofs and the plinth whatever is set here.
      st.stilts = true;
      st.palette = {{rgb(0.66f, 0.54f, 0.38f), rgb(0.58f, 0.46f, 0.32f), rgb(0.72f, 0.62f, 0.46f)},
                    {rgb(0.82f, 0.72f, 0.50f), rgb(0.72f, 0.62f, 0.42f)},
                    {rgb(0.50f, 0.40f, 0.28f)},
                    {}};
      st.eaves = 0.7f;
      break;
  }
  return st;
}

// Repeatable chance for one building. The standard fixes the sequence of std::mt19937 but not the
// results of its distributions, so the scaling is done here. Each call uses up one number: adding,
// dropping or moving a call changes the choices that follow it.
class Dice {
 public:
  explicit Dice(uint32_t seed) : gen_(seed) {}
  // The raw draw is divided by 2 to the power of 32. A draw of 3221225472 is 0.75 of the way,
  // which gives 0.125 in a range from -0.25 to 0.25.
  float range(float a, float b) { return a + (b - a) * static_cast<float>(gen_() / 4294967296.0); }
  bool chance(float p) { return range(0.0f, 1.0f) < p; }
  template <class T>
  const T& pick(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(gen_() % list.size())];
  }

 private:
  std::mt19937 gen_;
};

// One building: its frame, its footprint (width along x, depth along z, the front at -z)
// and the height of its walls.
struct Plan {
  float width, depth, height;
  float floor = 0.0f;  // where the walls start (stilts raise them)
  int storeys = 1;
  bool flat = false;
  Vec4 wall, roof, shutters;
  Facade wallFacade;
};

const Vec4 kTrim = rgb(0.80f, 0.78f, 0.74f), kTimber = rgb(0.42f, 0.30f, 0.20f), kSnowWhite = rgb(0.95f, 0.96f, 1.0f),
           kLitGlass = rgb(1.0f, 0.80f, 0.48f);

// The four walls with their windows, and the door at the front.
void walls(Shell& s, const Plan& p, const Style& st, Dice& dice, float doorFloor) {
  float hw = p.width * 0.5f, hd = p.depth * 0.5f;
  struct Side {
    Vec2 a, b;
    Vec3 normal;
    bool front;
  };
  const Side sides[4] = {{{-hw, -hd}, {hw, -hd}, {0, 0, -1}, true},
                         {{hw, -hd}, {hw, hd}, {1, 0, 0}, false},
                         {{hw, hd}, {-hw, hd}, {0, 0, 1}, false},
                         {{-hw, hd}, {-hw, -hd}, {-1, 0, 0}, false}};
  float storeyHeight = (p.height - p.floor) / static_cast<float>(p.storeys);
  // Narrow fronts keep the door in the middle. On wider ones it shifts by up to a quarter of the
  // width, so by up to 3 m either way on a 12 m front.
  float doorX = p.width > 7.0f ? dice.range(-0.25f, 0.25f) * p.width : 0.0f;
  for (const Side& side : sides) {
    s.wall(p.wallFacade, side.a, side.b, 0.0f, p.height, side.normal, p.wall);
    float len = glm::distance(side.a, side.b);
    // One window for each full 3.2 m once 0.8 m is set aside. A 10 m wall gives 9.2 / 3.2 = 2.875,
    // so two windows, centred 2.5 and 7.5 m along; a wall under 4 m gets none.
    int count = std::max(0, static_cast<int>((len - 0.8f) / 3.2f));
    Vec2 along = (side.b - side.a) / len;
    for (int storey = 0; storey < p.storeys; ++storey) {
      // picture() centres what it draws, so this is the height of the window's middle: 1.5 m above
      // the storey's floor, or 52% of the storey where that is less. A 2.6 m storey gives 1.35 m.
      float sill = p.floor + storey * storeyHeight + std::min(1.5f, storeyHeight * 0.52f);
      for (int k = 0; k < count; ++k) {
        Vec2 at = side.a + along * ((k + 0.5f) * len / count);
        // The door keeps the ground floor's front clear round it.
        if (side.front && storey == 0 && std::fabs(at.x - doorX) < 1.6f) continue;
        // The picture covers 1.8 by 1.2 m, of which the lit pane below takes 0.4 to 1.4 m across
        // and 0.08 m to the top. That makes it 1.0 by 1.12 m, centred 0.04 m higher, and it stands
        // 2 cm further out to stay in front.
        s.picture(Facade::Window, {at.x, sill, at.y}, side.normal, 1.8f, 1.2f, p.shutters);
        // A lit room: its glass glows over the window, the shutters stay in the dark.
        if (dice.chance(st.litWindows))
          s.picture(Facade::Window, {at.x, sill + 0.04f, at.y}, side.normal, 1.0f, 1.12f, kLitGlass, true,
                    Vec2(0.4f / 1.8f, 0.08f / 1.2f), Vec2(1.4f / 1.8f, 1.0f), 0.06f);
      }
    }
  }
  // The door, on the ground that meets the front wall.
  float bottom = std::max(doorFloor, p.floor);
  // The wide door shrinks with its building: a 9 m front gives a width of 3.6 m, and 4 m walls a
  // height of 3.4 m. Either kind of door is centred half its height above `bottom`, so that its
  // foot rests there.
  if (st.rollerDoor && p.width > 8.0f) {
    float w = std::min(4.0f, p.width * 0.4f), h = std::min(3.6f, p.height - 0.6f);
    s.picture(Facade::Corrugated, {doorX, bottom + h * 0.5f, -hd}, {0, 0, -1}, w, h, p.wall * 0.6f);
  } else {
    s.picture(Facade::Door, {doorX, bottom + 1.05f, -hd}, {0, 0, -1}, 1.1f, 2.1f, p.shutters);
  }
  // The odds are drawn before the colours are checked, so styles without awnings use up a number
  // here too. The check must come before the pick.
  if (dice.chance(st.awningShare) && !st.palette.awnings.empty()) {
    // A cloth awning over the door, sloping out; seen from above and below.
    Vec4 cloth = dice.pick(st.palette.awnings);
    float top = bottom + 2.6f, w = 2.6f;
    std::array<Vec3, 4> c = {Vec3(doorX - w * 0.5f, top - 0.5f, -hd - 1.3f), Vec3(doorX + w * 0.5f, top - 0.5f, -hd - 1.3f),
                             Vec3(doorX + w * 0.5f, top, -hd - 0.02f), Vec3(doorX - w * 0.5f, top, -hd - 0.02f)};
    std::array<Vec2, 4> uv = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 0.6f), Vec2(0, 0.6f)};
    // The cloth drops 0.5 m over a reach of about 1.3 m; swapping the two and turning one sign
    // gives a direction square to it. A quad faces one way only, hence the second, darker one for
    // the underside.
    Vec3 up = glm::normalize(Vec3(0, 1.3f, -0.5f));
    s.quad(Facade::Plaster, c, uv, up, cloth);
    s.quad(Facade::Plaster, c, uv, -up, cloth * 0.7f);
  }
}

// A balcony on the first floor of the front: a slab, a rail and balusters, and a door
// out to it in place of a window.
void balcony(Shell& s, const Plan& p, Dice& dice) {
  float storeyHeight = (p.height - p.floor) / static_cast<float>(p.storeys);
  // The level of the first floor, so the plan needs two storeys: with one, the slab would sit at
  // the top of the walls.
  float y = p.floor + storeyHeight, hd = p.depth * 0.5f;
  // Keeps the slab within the front: at most 0.2 of the width off centre plus 0.25 for half the
  // slab makes 0.45, short of the 0.5 at the corner.
  float x = dice.range(-0.2f, 0.2f) * p.width, w = std::min(3.2f, p.width * 0.5f);
  s.box(Facade::Concrete, {x, y, -hd - 0.5f}, {w, 0.16f, 1.0f}, kTrim);
  Vec4 rail = p.shutters * 0.8f;
  s.box(Facade::Planks, {x, y + 1.0f, -hd - 0.98f}, {w, 0.06f, 0.06f}, rail);
  // One baluster more than there are whole gaps: 3.2 m holds 9 gaps of 0.35 m, so 10 balusters.
  for (int k = 0; k <= static_cast<int>(w / 0.35f); ++k)
    s.box(Facade::Planks, {x - w * 0.5f + k * 0.35f, y + 0.5f, -hd - 0.98f}, {0.04f, 1.0f, 0.04f}, rail);
  for (float side : {-1.0f, 1.0f})
    s.box(Facade::Planks, {x + side * w * 0.5f, y + 1.0f, -hd - 0.5f}, {0.06f, 0.06f, 1.0f}, rail);
  // 1.13 is half the slab's thickness (0.08) plus half the door's height (1.05), which stands the
  // door on the slab.
  s.picture(Facade::Door, {x, y + 1.13f, -hd}, {0, 0, -1}, 1.1f, 2.1f, p.shutters);
}

// A pitched roof with its ridge along x, eaves overhanging; the gable ends are wall.
void pitchedRoof(Shell& s, const Plan& p, const Style& st) {
  float hw = p.width * 0.5f, hd = p.depth * 0.5f, o = st.eaves;
  float slope = std::tan(glm::radians(st.pitch));
  // A building 8 m deep at 30 degrees rises 4 * 0.577 = 2.31 m from the walls' top to the ridge.
  float rise = hd * slope, top = p.height + rise;
  float tile = facadeTileMetres(st.roof);
  float run = std::hypot(hd + o, (hd + o) * slope);  // eave to ridge along the slope
  for (float side : {-1.0f, 1.0f}) {
    // The eaves drop below the walls' top by the overhang times the slope, so that the roof's
    // plane passes exactly through the top edge of the wall. With eaves level with that edge, the
    // roof would pass above it and leave a gap.
    Vec3 eaveA(-hw - o, p.height - o * slope, side * (hd + o)), eaveB(hw + o, p.height - o * slope, side * (hd + o));
    Vec3 ridgeA(-hw - o, top, 0.0f), ridgeB(hw + o, top, 0.0f);
    Vec3 normal = glm::normalize(Vec3(0, 1.0f, side * slope));
    float u = (p.width + 2 * o) / tile;
    std::array<Vec3, 4> c = {eaveA, eaveB, ridgeB, ridgeA};
    s.quad(st.roof, c, {Vec2(0, 0), Vec2(u, 0), Vec2(u, run / tile), Vec2(0, run / tile)}, normal, p.roof);
    // The underside of the eaves, seen from the street.
    s.quad(Facade::Planks, c, {Vec2(0, 0), Vec2(u, 0), Vec2(u, run), Vec2(0, run)}, -normal, kTimber);
    if (st.snowOnRoofs) {
      // A sheet in the roof's own plane would flicker against it, so the snow is lifted 9 cm along
      // the normal.
      Vec3 lift = normal * 0.09f;
      std::array<Vec3, 4> snow = {eaveA + lift + Vec3(0, 0, -side * 0.15f), eaveB + lift + Vec3(0, 0, -side * 0.15f),
                                  ridgeB + lift, ridgeA + lift};
      s.quad(Facade::Snow, snow, {Vec2(0, 0), Vec2(u * 0.5f, 0), Vec2(u * 0.5f, run * 0.5f), Vec2(0, run * 0.5f)},
             normal, kSnowWhite);
    }
  }
  // The gable's v starts at the wall's height, where the wall below left off, so the picture runs
  // on across the joint.
  float wallTile = facadeTileMetres(p.wallFacade);
  for (float side : {-1.0f, 1.0f})
    s.triangle(p.wallFacade,
               {Vec3(side * hw, p.height, -hd), Vec3(side * hw, p.height, hd), Vec3(side * hw, top, 0.0f)},
               {Vec2(0, p.height / wallTile), Vec2(p.depth / wallTile, p.height / wallTile),
                Vec2(hd / wallTile, top / wallTile)},
               {side, 0, 0}, p.wall);
  // Lifting the two sheets along their own normals parts them at the ridge; this cap covers the
  // opening.
  if (st.snowOnRoofs) s.box(Facade::Snow, {0, top + 0.12f, 0}, {p.width + 2 * o, 0.18f, 0.5f}, kSnowWhite);
}

// A flat roof: a slab behind a low parapet.
void flatRoof(Shell& s, const Plan& p, const Style& st) {
  float hw = p.width * 0.5f, hd = p.depth * 0.5f;
  // The slab's top is level with the walls' top, and its edges stay 5 cm inside them.
  s.box(Facade::Concrete, {0, p.height - 0.05f, 0}, {p.width - 0.1f, 0.1f, p.depth - 0.1f}, kTrim * 0.9f);
  float h = 0.55f, t = 0.25f;
  s.box(p.wallFacade, {0, p.height + h * 0.5f, -hd + t * 0.5f}, {p.width, h, t}, p.wall);
  s.box(p.wallFacade, {0, p.height + h * 0.5f, hd - t * 0.5f}, {p.width, h, t}, p.wall);
  // Shortened by both thicknesses to fit between the front and back pieces, as overlapping faces
  // in one plane would flicker.
  s.box(p.wallFacade, {-hw + t * 0.5f, p.height + h * 0.5f, 0}, {t, h, p.depth - 2 * t}, p.wall);
  s.box(p.wallFacade, {hw - t * 0.5f, p.height + h * 0.5f, 0}, {t, h, p.depth - 2 * t}, p.wall);
  // A coping of stone along the parapet's top.
  s.box(Facade::Concrete, {0, p.height + h + 0.04f, -hd + t * 0.5f}, {p.width + 0.1f, 0.08f, t + 0.1f}, kTrim);
  s.box(Facade::Concrete, {0, p.height + h + 0.04f, hd - t * 0.5f}, {p.width + 0.1f, 0.08f, t + 0.1f}, kTrim);
  // Stops 0.3 m in from the outer faces, which clears the 0.25 m parapet.
  if (st.snowOnRoofs) s.box(Facade::Snow, {0, p.height + 0.08f, 0}, {p.width - 0.6f, 0.16f, p.depth - 0.6f}, kSnowWhite);
}

void chimney(Shell& s, const Plan& p, const Style& st, Dice& dice) {
  float x = dice.range(-0.3f, 0.3f) * p.width, z = p.depth * 0.22f;
  // Height of the slope where the chimney comes through, so this needs a pitched roof. At 8 m deep
  // and 30 degrees, z is 1.76 and the rise (4 - 1.76) * 0.577 = 1.29 m; the top stands 1.1 m above
  // that. The shaft starts at the walls' top, hidden under the roof.
  float rise = (p.depth * 0.5f - z) * std::tan(glm::radians(st.pitch));
  float top = p.height + rise + 1.1f;
  s.box(Facade::Brick, {x, (p.height + top) * 0.5f, z}, {0.6f, top - p.height, 0.6f}, rgb(1, 1, 1));
  if (st.snowOnRoofs) s.box(Facade::Snow, {x, top + 0.06f, z}, {0.68f, 0.12f, 0.68f}, kSnowWhite);
}

// Posts under the floor, a deck round the walls and steps up to the door.
void stilts(Shell& s, const Plan& p, float groundAtDoor) {
  float hw = p.width * 0.5f, hd = p.depth * 0.5f;
  // Each post runs from 0.2 m below the base to 0.2 m above the floor, so that no gap shows at
  // either end.
  for (float x : {-hw + 0.2f, 0.0f, hw - 0.2f})
    for (float z : {-hd + 0.2f, hd - 0.2f}) s.box(Facade::Planks, {x, p.floor * 0.5f, z}, {0.22f, p.floor + 0.4f, 0.22f}, kTimber);
  // Moved forward by 0.3 m, the deck ends flush with the back wall and reaches 0.6 m out at the
  // front. Its top is the floor's level.
  s.box(Facade::Planks, {0, p.floor - 0.08f, -0.3f}, {p.width + 0.6f, 0.16f, p.depth + 0.6f}, kTimber * 1.3f);
  float climb = std::max(p.floor - groundAtDoor, 0.3f);
  // The steps cut the climb into one more rise than their number, the deck being the last tread.
  // With the floor at 1.3 and the ground at 0.2, the climb of 1.1 m takes three steps, at 0.475,
  // 0.75 and 1.025, the lowest furthest out.
  int steps = std::max(2, static_cast<int>(climb / 0.3f));
  for (int k = 0; k < steps; ++k) {
    float y = groundAtDoor + climb * (k + 1) / (steps + 1);
    s.box(Facade::Planks, {0, y, -hd - 0.9f - 0.3f * (steps - k)}, {1.2f, 0.08f, 0.3f}, kTimber * 1.2f);
  }
}

// The map builder's rule: the building stands on the lowest ground under its corners,
// sunk a little so no corner floats.
float baseOf(const GroundHeight& ground, const MissionMap::Building& b) {
  float base = ground(b.centre.x, b.centre.y);
  Quat turn = eulerToQuat({0, b.yaw, 0});
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) {
      Vec3 corner = turn * Vec3(sx * b.size.x, 0, sz * b.size.y);
      base = std::min(base, ground(b.centre.x + corner.x, b.centre.y + corner.z));
    }
  // building() adds the same 0.2 m to the height, so sinking the base does not lower the eaves.
  return base - 0.2f;
}

void building(std::map<SinkKey, Sink>& sinks, const GroundHeight& ground, const MissionMap::Building& b,
              const Style& st, uint32_t seed) {
  Dice dice(seed);
  float base = baseOf(ground, b);
  // The ridge runs along the longer side: a deep building is drawn turned a quarter.
  bool turned = b.size.y > b.size.x;
  // A footprint 8 m wide and 12 m deep becomes 12 by 8 turned by 90 degrees. It covers the same
  // ground, but the front with its door now lies on a long side.
  float yaw = b.yaw + (turned ? 90.0f : 0.0f);
  Plan p;
  p.width = turned ? b.size.y : b.size.x;
  p.depth = turned ? b.size.x : b.size.y;
  p.height = b.height + 0.2f;
  // About 3.1 m to a storey: a map height of 5 gives 5.2 / 3.1 = 1.68, so two.
  p.storeys = std::clamp(static_cast<int>(std::round((p.height) / 3.1f)), 1, 3);
  p.wallFacade = dice.chance(st.secondShare) ? st.secondWall : st.wall;
  // Brick takes plain white and draws no number. Concrete draws a colour that the next line
  // replaces; dropping that draw would shift the later choices.
  p.wall = p.wallFacade == Facade::Brick ? rgb(1, 1, 1) : dice.pick(st.palette.walls);
  if (p.wallFacade == Facade::Concrete) p.wall = rgb(0.86f, 0.85f, 0.82f);
  p.roof = dice.pick(st.palette.roofs);
  p.shutters = dice.pick(st.palette.shutters);
  p.flat = dice.chance(st.flatShare) || (st.flatWhenLarge && b.size.x * b.size.y > 150.0f);
  if (st.stilts) p.floor = 1.3f;

  Shell s(sinks, {b.centre.x, base, b.centre.y}, yaw);
  Vec3 door = eulerToQuat({0, yaw, 0}) * Vec3(0, 0, -p.depth * 0.5f);
  // Ground at the middle of the front, measured from the base. It lifts the door where the ground
  // stands higher, and sets the foot of the steps on stilts.
  float doorFloor = ground(b.centre.x + door.x, b.centre.y + door.z) - base;
  if (st.stilts) {
    // Raised walls: nothing below the floor but posts.
    Plan raised = p;
    // Walls and roof get a frame raised to the floor and lose that much height, which keeps the
    // eaves in place: a map height of 4 makes 4.2 in all, of which 2.9 is wall above a floor at
    // 1.3.
    Shell lifted(sinks, {b.centre.x, base + p.floor, b.centre.y}, yaw);
    raised.height = p.height - p.floor;
    raised.floor = 0.0f;
    raised.storeys = 1;
    walls(lifted, raised, st, dice, 0.0f);
    pitchedRoof(lifted, raised, st);
    stilts(s, p, doorFloor);
    return;
  }
  walls(s, p, st, dice, doorFloor);
  if (st.balconies && p.storeys >= 2 && dice.chance(0.6f)) balcony(s, p, dice);
  if (p.flat) {
    flatRoof(s, p, st);
  } else {
    pitchedRoof(s, p, st);
    if (st.chimneys && dice.chance(0.7f)) chimney(s, p, st, dice);
  }
  // A plinth of stone along the foot of the walls, down into the ground.
  s.box(Facade::Concrete, {0, 0.25f, 0}, {p.width + 0.12f, 0.5f, p.depth + 0.12f}, kTrim * 0.85f);
}

// Unlit panes keep their glow whatever the scene's light. The material is white because the
// colours sit in the vertices, which lets buildings of different colours share a mesh.
std::shared_ptr<Material> materialFor(const SinkKey& key) {
  std::shared_ptr<Texture> picture = facadeTexture(key.facade);
  auto m = Material::make(Vec4(1.0f), picture->name() + (key.lit ? "_lit" : ""));
  m->texture = picture;
  m->unlit = key.lit;
  return m;
}

}  // namespace

// Returns the height of each deck's top, in the order of `posts`.
std::vector<float> buildPostPlatforms(Runtime& rt, const MissionTerrain& terrain, BuildingStyle style,
                                      const std::vector<PostSite>& posts, Transform& parent) {
  struct Finish {
    Facade deck, sides;
    Vec4 deckColour, sideColour;
  };
  Finish finish{Facade::Planks, Facade::Concrete, rgb(0.70f, 0.58f, 0.44f), rgb(0.62f, 0.60f, 0.56f)};
  if (style == BuildingStyle::Adobe) finish = {Facade::Concrete, Facade::Plaster, rgb(0.86f, 0.74f, 0.58f), rgb(0.88f, 0.74f, 0.56f)};
  if (style == BuildingStyle::Harbour || style == BuildingStyle::Industrial)
    finish = {Facade::Concrete, Facade::Concrete, rgb(0.70f, 0.70f, 0.68f), rgb(0.58f, 0.58f, 0.56f)};
  if (style == BuildingStyle::Stilts) finish.sideColour = rgb(0.46f, 0.44f, 0.38f);
  std::map<SinkKey, Sink> sinks;
  std::vector<float> tops;
  constexpr float kHalfWidth = 2.6f, kBack = 2.2f;
  for (const PostSite& post : posts) {
    float top = terrain.height(post.position.x, post.position.z) + 0.04f;
    tops.push_back(top);
    Quat turn = eulerToQuat({0, post.yaw, 0});
    // Nine points under the deck find the lowest ground. The side walls end 0.46 m below it, so
    // that a platform on a slope shows no gap there.
    float lowest = top;
    for (float x : {-kHalfWidth, 0.0f, kHalfWidth})
      for (float z : {-kBack, 0.0f, kPostDeckFront}) {
        Vec3 p = post.position + turn * Vec3(x, 0, z);
        lowest = std::min(lowest, terrain.height(p.x, p.z));
      }
    // The frame's origin is the deck's top, so all parts lie at or below 0. The front is at +z
    // here, while a building's is at -z.
    Shell s(sinks, {post.position.x, top, post.position.z}, post.yaw);
    float depth = top - lowest + 0.4f, length = kPostDeckFront + kBack, mid = (kPostDeckFront - kBack) * 0.5f;
    // The walls round it, then the deck a hand's breadth over them.
    s.box(finish.sides, {0, -depth * 0.5f - 0.06f, mid}, {2 * kHalfWidth, depth, length}, finish.sideColour);
    s.box(finish.deck, {0, -0.05f, mid}, {2 * kHalfWidth + 0.1f, 0.1f, length + 0.1f}, finish.deckColour);
  }
  for (auto& [key, sink] : sinks) {
    auto mesh = std::make_shared<Mesh>("post platforms");
    mesh->set(std::move(sink.vertices), std::move(sink.indices));
    std::shared_ptr<Material> material = materialFor(key);
    GameObject& o = rt.createObject("Post platform " + material->name, &parent);
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  }
  return tops;
}

// Compares the labels as text; one that is not in the table gets the village style.
BuildingStyle buildingStyleFor(const std::string& label) {
  struct Entry {
    const char* label;
    BuildingStyle style;
  };
  static const Entry kStyles[] = {
      {kDesertEnvironment, BuildingStyle::Adobe},         {kForestEnvironment, BuildingStyle::Village},
      {kHarbourEnvironment, BuildingStyle::Harbour},      {kSnowEnvironment, BuildingStyle::Alpine},
      {kNightPortEnvironment, BuildingStyle::Industrial}, {kJungleEnvironment, BuildingStyle::Stilts},
  };
  for (const Entry& e : kStyles)
    if (label == e.label) return e.style;
  return BuildingStyle::Village;
}

int buildBuildingLooks(Runtime& rt, const MissionTerrain& terrain, BuildingStyle style, Transform& parent) {
  return buildBuildingLooks(
      rt, terrain.map().buildings, [&terrain](float x, float z) { return terrain.height(x, z); }, style, parent);
}

// Returns the number of meshes made, one for each pair of facade and lit state in use, and not the
// number of buildings.
int buildBuildingLooks(Runtime& rt, const std::vector<MissionMap::Building>& list, const GroundHeight& ground,
                       BuildingStyle style, Transform& parent) {
  const Style st = styleOf(style);
  std::map<SinkKey, Sink> sinks;
  // The seed is the building's place in the list times 7919, plus the style's number. Inserting a
  // building changes the looks of those after it, so new ones are best added at the end.
  for (std::size_t i = 0; i < list.size(); ++i)
    building(sinks, ground, list[i], st, 7919u * static_cast<uint32_t>(i + 1) + static_cast<uint32_t>(style));
  int made = 0;
  for (auto& [key, sink] : sinks) {
    if (sink.indices.empty()) continue;
    auto mesh = std::make_shared<Mesh>("building looks");
    // Moves the geometry out of the sink, which must not be read after this.
    mesh->set(std::move(sink.vertices), std::move(sink.indices));
    std::shared_ptr<Material> material = materialFor(key);
    GameObject& o = rt.createObject("Building look " + material->name, &parent);
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    ++made;
  }
  return made;
}

// Switches the place's plain buildings, a root object found by name once and then kept. Switching
// off goes through at once, but switching on turns into off while another active component of this
// type still replaces them. Without such an object nothing happens.
void ReplacesPlainBuildings::showPlain(bool on) {
  // Found off as well as on: another place may have switched it off already.
  if (!plain_)
    for (GameObject* o : runtime().allObjects())
      if (!o->transform().parent() && o->name() == kPlainBuildingLooks) plain_ = *o;
  if (!plain_) return;
  // Another place's looks may have come on before this one went off.
  if (on)
    for (ReplacesPlainBuildings* other : runtime().findObjectsOfType<ReplacesPlainBuildings>())
      if (other != this && other->isActiveAndEnabled()) on = false;
  plain_->setActive(on);
}

}  // namespace rl
