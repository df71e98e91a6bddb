/*
 * Repaints weapon models by swapping materials on parts picked by object name. applyWeaponSkin
 * walks the model and gives each matching renderer a changed copy of its material; a camouflage
 * copy takes its texture from camoTexture, which builds it from tiling noise and shares it through
 * a cache. stockFinish walks the same tree to read a finish back, so it reports the skin only once
 * that has been applied. appliedSkin turns the saved number into an entry of the table.
 */
#include "scenes/WeaponSkins.h"

#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

namespace rl {

namespace {

// Matched against the object's name, not the material's, so a part is still found after its
// material has been renamed by a skin.
bool isBodyFinish(std::string_view name) {
  return name == "Gunmetal" || name == "Wood" || name == "Polymer" || name == "Olive" || name == "Fuel";
}

// Value noise on a tiling lattice, smooth between lattice points.
float latticeValue(int x, int y, int period, uint32_t seed) {
  // Wraps negatives too: with period 4, -1 becomes 3 and 4 becomes 0. The right edge therefore
  // reads the same lattice points as the left, which makes the texture tile.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float smoothNoise(float u, float v, int period, uint32_t seed) {
  const float fx = u * period, fy = v * period;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  // Smoothstep flattens the blend at both ends, so no creases show along lattice lines; 0.25
  // becomes about 0.156.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float a = latticeValue(x0, y0, period, seed), b = latticeValue(x0 + 1, y0, period, seed);
  const float c = latticeValue(x0, y0 + 1, period, seed), d = latticeValue(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// The weights add up to 1, keeping the sum within 0..1 for the thresholds in camoTexture. Each
// period must be a whole number or the tiling breaks.
float layered(float u, float v, uint32_t seed) {
  return 0.6f * smoothNoise(u, v, 4, seed) + 0.3f * smoothNoise(u, v, 8, seed + 1) +
         0.1f * smoothNoise(u, v, 16, seed + 2);
}

uint8_t byte(float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

// Works on a copy, because other renderers may share the original material. A solid skin without
// colours changes only the name.
std::shared_ptr<Material> skinMaterial(const SkinLook& skin, const Material& original) {
  auto m = std::make_shared<Material>(original);
  if (skin.pattern == SkinPattern::Solid && !skin.colors.empty()) {
    m->color = Vec4(skin.colors.front(), 1.0f);
    m->texture.reset();
  } else if (skin.pattern == SkinPattern::Camo) {
    m->color = Vec4(1.0f);
    m->texture = camoTexture(skin);
  }
  m->name = original.name + " " + skin.name;
  return m;
}

}  // namespace

std::shared_ptr<Texture> camoTexture(const SkinLook& skin, int size) {
  // Weak pointers let a texture go with its last user; the next request then draws it again. The
  // key holds name and size only, so two skins of the same name would share one picture.
  static std::map<std::string, std::weak_ptr<Texture>> cache;
  const std::string key = skin.name + "/" + std::to_string(size);
  if (auto hit = cache[key].lock()) return hit;
  std::vector<uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  const std::size_t colours = skin.colors.size();
  const uint32_t seed = static_cast<uint32_t>(std::hash<std::string>{}(skin.name));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
      // Each colour past the ground lies where its own noise field rises over a threshold,
      // later colours over earlier ones: the blotches overlap like painted camouflage.
      Vec3 c = colours ? skin.colors[0] : Vec3(0.5f);
      // The threshold falls with k, 0.52 for the first blotch colour and 0.49 for the second, so
      // later colours cover slightly more.
      for (std::size_t k = 1; k < colours; ++k)
        if (layered(u, v, seed + static_cast<uint32_t>(k) * 17u) > 0.55f - 0.03f * static_cast<float>(k))
          c = skin.colors[k];
      const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
      rgba[i] = byte(c.r);
      rgba[i + 1] = byte(c.g);
      rgba[i + 2] = byte(c.b);
      rgba[i + 3] = 255;
    }
  auto texture = std::make_shared<Texture>(size, size, std::move(rgba), "camo " + skin.name);
  cache[key] = texture;
  return texture;
}

void applyWeaponSkin(GameObject& modelRoot, const SkinLook& skin) {
  // Leaves the model as it stands, so it does not take off a skin applied earlier.
  if (skin.pattern == SkinPattern::Factory) return;
  std::function<void(Transform&)> walk = [&](Transform& t) {
    GameObject& o = t.gameObject();
    if (isBodyFinish(o.name()))
      if (auto* r = o.getComponent<MeshRenderer>(); r && r->material) r->material = skinMaterial(skin, *r->material);
    for (Transform* child : t.children()) walk(*child);
  };
  walk(modelRoot.transform());
}

const Material* stockFinish(GameObject& modelRoot) {
  const Material* best = nullptr;
  int bestRank = 0;
  std::function<void(Transform&)> walk = [&](Transform& t) {
    const std::string_view name = t.gameObject().name();
    const int rank = name == "Wood" ? 4 : name == "Polymer" ? 3 : name == "Olive" ? 2 : name == "Gunmetal" ? 1 : 0;
    // Strictly greater, so the first part found wins among equals. The rank rises only when a
    // material is there, so a bare "Wood" node does not hide a polymer one.
    if (rank > bestRank)
      if (auto* r = t.gameObject().getComponent<MeshRenderer>(); r && r->material) {
        best = r->material.get();
        bestRank = rank;
      }
    for (Transform* child : t.children()) walk(*child);
  };
  walk(modelRoot.transform());
  return best;
}

const SkinLook* appliedSkin(const ArsenalTable& table, int weaponNumber) {
  // Numbers count from 1: a saved 3 picks index 2, while 0 and 1 both give the first entry. The
  // pointer refers into the table, which must outlive it.
  const int n = prefs().getInt(PrefKeys::weapon_skin(weaponNumber), 0);
  if (n < 1 || n > static_cast<int>(table.skins.size())) return table.skins.empty() ? nullptr : &table.skins.front();
  return &table.skins[static_cast<std::size_t>(n - 1)];
}

}  // namespace rl
