#include "scenes/FacadeTextures.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace rl {
namespace {

// A colour in 0..1 per channel.
struct Rgb {
  float r, g, b;
  Rgb operator*(float k) const { return {r * k, g * k, b * k}; }
};
Rgb mix(const Rgb& a, const Rgb& b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Repeatable hash noise on an integer lattice, wrapped at `period` so the tiles join.
float lattice(int x, int y, int period, uint32_t seed) {
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise over the unit square, `cells` cells across, tiling at its edges.
float noise(float u, float v, int cells, uint32_t seed) {
  float x = u * cells, y = v * cells;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = lattice(ix, iy, cells, seed), b = lattice(ix + 1, iy, cells, seed);
  float c = lattice(ix, iy + 1, cells, seed), d = lattice(ix + 1, iy + 1, cells, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Three octaves of it, in 0..1.
float fbm(float u, float v, int cells, uint32_t seed) {
  return (noise(u, v, cells, seed) * 0.57f + noise(u, v, cells * 2, seed + 1) * 0.29f +
          noise(u, v, cells * 4, seed + 2) * 0.14f);
}

// Paints a picture pixel by pixel; u and v run 0..1 from the bottom left.
std::shared_ptr<Texture> paint(int width, int height, const char* name, const std::function<Rgb(float, float)>& at) {
  std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float u = (x + 0.5f) / width, v = 1.0f - (y + 0.5f) / height;
      Rgb c = at(u, v);
      uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[3] = 255;
    }
  return std::make_shared<Texture>(width, height, std::move(rgba), name);
}

// How close t is to a line repeated every `step`, 1 on the line fading to 0 `width` away.
float onGrid(float t, float step, float width) {
  float d = std::fabs(t / step - std::round(t / step)) * step;
  return std::clamp(1.0f - d / width, 0.0f, 1.0f);
}

Rgb plaster(float u, float v) {
  float n = fbm(u, v, 6, 11);
  float speck = lattice(static_cast<int>(u * 128), static_cast<int>(v * 128), 128, 12) > 0.93f ? 0.9f : 1.0f;
  // Rain has darkened the wall in soft streaks from the top.
  float streak = 0.93f + 0.07f * noise(u, 0.2f, 12, 13);
  return Rgb{0.96f, 0.94f, 0.90f} * ((0.86f + 0.14f * n) * speck * streak);
}

Rgb brick(float u, float v) {
  constexpr int kCourses = 14, kAcross = 4;
  int course = static_cast<int>(v * kCourses);
  float offset = (course % 2) * 0.5f / kAcross;
  float uu = u + offset;
  int index = static_cast<int>(std::floor(uu * kAcross));
  float mortar = std::max(onGrid(v, 1.0f / kCourses, 0.012f), onGrid(uu, 1.0f / kAcross, 0.012f));
  float shade = 0.78f + 0.3f * lattice(index, course, 64, 21);
  Rgb fired = mix(Rgb{0.72f, 0.36f, 0.26f}, Rgb{0.58f, 0.30f, 0.24f}, lattice(index, course, 64, 22));
  Rgb face = fired * (shade * (0.9f + 0.1f * fbm(u, v, 16, 23)));
  return mix(face, Rgb{0.80f, 0.78f, 0.72f}, std::min(mortar * 1.4f, 1.0f));
}

Rgb roofTiles(float u, float v) {
  constexpr int kRows = 4, kAcross = 5;
  int row = static_cast<int>(v * kRows);
  float inRow = v * kRows - row;  // 0 at the lower edge of a row, 1 under the next
  float across = u * kAcross + (row % 2) * 0.5f;
  float round = std::sin((across - std::floor(across)) * 3.14159f);  // the tile's curve
  float shadow = inRow < 0.12f ? 0.55f + 0.45f * inRow / 0.12f : 1.0f;  // under the row above
  float shade = (0.62f + 0.38f * round) * shadow * (0.85f + 0.25f * lattice(static_cast<int>(across), row, 20, 31));
  return Rgb{0.95f, 0.93f, 0.90f} * shade;
}

Rgb planks(float u, float v) {
  constexpr int kBoards = 5;
  int board = static_cast<int>(v * kBoards);
  float gap = onGrid(v, 1.0f / kBoards, 0.01f);
  float grain = 0.8f + 0.2f * noise(u * 0.25f, v * 6.0f, 8, 41 + board);
  float tone = 0.82f + 0.2f * lattice(board, 0, 16, 42);
  float joint = onGrid(u + 0.37f * board, 1.0f, 0.006f);  // the end of a board
  return Rgb{0.93f, 0.88f, 0.80f} * (grain * tone * (1.0f - 0.6f * std::max(gap, joint)));
}

Rgb corrugated(float u, float v) {
  float ridge = 0.5f + 0.5f * std::sin(u * 6.2831853f * 12.0f);
  float rust = std::clamp((noise(u, v * 0.3f, 8, 51) - 0.62f) * 3.0f, 0.0f, 1.0f) * (1.0f - v * 0.6f);
  Rgb metal = Rgb{0.92f, 0.92f, 0.92f} * (0.68f + 0.32f * ridge);
  return mix(metal, Rgb{0.55f, 0.32f, 0.18f}, rust * 0.7f);
}

Rgb thatch(float u, float v) {
  constexpr int kRows = 5;
  float inRow = v * kRows - std::floor(v * kRows);
  float straw = 0.75f + 0.25f * noise(u * 8.0f, v * 0.5f, 32, 61);
  float edge = inRow < 0.15f ? 0.6f + 0.4f * inRow / 0.15f : 1.0f;
  return Rgb{0.86f, 0.74f, 0.50f} * (straw * edge * (0.9f + 0.1f * fbm(u, v, 4, 62)));
}

Rgb snow(float u, float v) {
  float n = fbm(u, v, 5, 71);
  return Rgb{0.94f, 0.96f, 1.0f} * (0.92f + 0.08f * n);
}

Rgb concrete(float u, float v) {
  float n = fbm(u, v, 8, 81);
  float seam = std::max(onGrid(v, 0.5f, 0.006f), onGrid(u, 1.0f, 0.004f));
  float pit = lattice(static_cast<int>(u * 128), static_cast<int>(v * 128), 128, 82) > 0.95f ? 0.85f : 1.0f;
  return Rgb{0.82f, 0.81f, 0.78f} * ((0.84f + 0.16f * n) * pit * (1.0f - 0.25f * seam));
}

// A window 1.8 m by 1.2 m: shutters of boards either side (they take the building's
// colour), a pale frame, four panes with the sky in them, a stone sill.
Rgb window(float u, float v) {
  float x = u * 1.8f, y = v * 1.2f;
  if (y < 0.08f) return Rgb{0.78f, 0.76f, 0.72f} * (0.9f + 0.1f * noise(u, v, 8, 91));  // sill
  if (x < 0.4f || x > 1.4f) {
    float local = x < 0.4f ? x : x - 1.4f;
    float slat = onGrid(y, 0.09f, 0.012f);
    float edge = std::min({local, 0.4f - local, y - 0.08f, 1.2f - y}) < 0.03f ? 0.75f : 1.0f;
    return Rgb{0.90f, 0.90f, 0.88f} * ((1.0f - 0.35f * slat) * edge);
  }
  float wx = x - 0.4f, wy = y - 0.08f;  // inside the 1.0 by 1.12 opening
  bool frame = wx < 0.07f || wx > 0.93f || wy < 0.07f || wy > 1.05f || std::fabs(wx - 0.5f) < 0.03f ||
               std::fabs(wy - 0.62f) < 0.03f;
  if (frame) return Rgb{0.92f, 0.91f, 0.88f};
  // Glass: dark, the sky's light caught higher up and a diagonal glint.
  float glint = std::clamp(1.0f - std::fabs((wx + wy) - 0.9f) * 6.0f, 0.0f, 1.0f);
  return mix(Rgb{0.10f, 0.13f, 0.17f}, Rgb{0.42f, 0.50f, 0.58f}, wy * 0.45f + glint * 0.35f);
}

// A door 1.1 m by 2.1 m: a stone frame round boards set upright, two cross rails, a latch.
Rgb door(float u, float v) {
  float x = u * 1.1f, y = v * 2.1f;
  if (x < 0.07f || x > 1.03f || y > 2.03f) return Rgb{0.80f, 0.78f, 0.74f} * (0.9f + 0.1f * noise(u, v, 6, 101));
  float board = onGrid(x - 0.07f, 0.16f, 0.01f);
  float rail = (std::fabs(y - 0.45f) < 0.06f || std::fabs(y - 1.6f) < 0.06f) ? 0.8f : 1.0f;
  float grain = 0.85f + 0.15f * noise(u * 6.0f, v * 0.4f, 16, 102);
  bool latch = std::hypot(x - 0.9f, y - 1.0f) < 0.045f;
  if (latch) return Rgb{0.15f, 0.14f, 0.13f};
  return Rgb{0.90f, 0.86f, 0.80f} * (grain * rail * (1.0f - 0.45f * board));
}

struct Recipe {
  const char* name;
  int width, height;
  float metres;
  Rgb (*at)(float, float);
};

const std::array<Recipe, static_cast<std::size_t>(Facade::Count)> kRecipes{{
    {"facade_plaster", 128, 128, 2.0f, plaster},
    {"facade_brick", 128, 128, 1.0f, brick},
    {"facade_roof_tiles", 128, 128, 1.0f, roofTiles},
    {"facade_planks", 128, 128, 1.0f, planks},
    {"facade_corrugated", 128, 128, 1.0f, corrugated},
    {"facade_thatch", 128, 128, 1.0f, thatch},
    {"facade_snow", 64, 64, 2.0f, snow},
    {"facade_concrete", 128, 128, 2.0f, concrete},
    {"facade_window", 96, 64, 1.0f, window},
    {"facade_door", 48, 96, 1.0f, door},
}};

}  // namespace

std::shared_ptr<Texture> facadeTexture(Facade facade) {
  static std::array<std::shared_ptr<Texture>, static_cast<std::size_t>(Facade::Count)> painted;
  auto i = static_cast<std::size_t>(facade);
  if (i >= painted.size()) return Texture::white();
  if (!painted[i]) {
    const Recipe& r = kRecipes[i];
    painted[i] = paint(r.width, r.height, r.name, r.at);
    // Windows and doors are drawn once per quad; only they stop at their edges.
    if (facade == Facade::Window || facade == Facade::Door) painted[i]->repeat = false;
  }
  return painted[i];
}

float facadeTileMetres(Facade facade) {
  auto i = static_cast<std::size_t>(facade);
  return i < kRecipes.size() ? kRecipes[i].metres : 1.0f;
}

}  // namespace rl
