// The weapon models drawn for real, side on, one at a time: every weapon must read as a
// shape of its own at menu size, and every skin must change what the rifle looks like.
// Needs a display (Xvfb in CI); skips without one. The pictures are kept in the build
// folder (weapon_model_N.png) for a look.
#include "RuntimeFixture.h"

#include "combat/WeaponConfig.h"
#include "common/ArsenalTable.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "scenes/WeaponModels.h"
#include "scenes/WeaponSkins.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace rl::test {
namespace {

constexpr int kWidth = 240, kHeight = 120;
// A backdrop no finish of any weapon or skin comes near.
const Vec4 kBackdrop{1.0f, 0.0f, 1.0f, 1.0f};

struct Picture {
  std::vector<uint8_t> rgba;
  std::vector<bool> mask;  // the weapon's pixels
  int covered = 0;
};

class WeaponModelRenderTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    std::string why;
    window_ = Window::open(options, why);
    if (!window_) GTEST_SKIP() << "no GL window: " << why;
    renderer().settings = RenderSettings{};
    ASSERT_TRUE(renderer().attachWindow(*window_));

    // Side on from the right of the weapon, so the muzzle (+z) points to the right.
    GameObject& cam = rt().createObject("Camera");
    cam.transform().setPosition({3.2f, 0.0f, 0.0f});
    cam.transform().lookAt({0.0f, 0.0f, 0.0f});
    Camera& c = cam.addComponent<Camera>();
    c.clearFlags = ClearFlags::SolidColor;
    c.backgroundColor = kBackdrop;
    c.fieldOfView = 14.0f;
    GameObject& sun = rt().createObject("Sun");
    sun.transform().setEulerAngles({35.0f, -60.0f, 0.0f});
    sun.addComponent<Light>(LightType::Directional).color = Vec3(1.0f);
    holder_ = &rt().createObject("Stand");
  }
  void TearDown() override {
    if (auto* r = rt().findSystem<Renderer>()) r->detachWindow();
    window_.reset();
  }
  Renderer& renderer() { return rt().system<Renderer>(); }

  // Builds the weapon on the stand, fitted into the frame as the showroom fits it (its
  // longest side to a fixed length), draws one frame and reads it back.
  Picture draw(int weaponNumber, const SkinLook* skin = nullptr) {
    holder_->transform().setPosition(Vec3(0.0f));
    holder_->transform().setLocalScale(Vec3(1.0f));
    GameObject& model = buildWeaponModel(rt(), weaponNumber, holder_->transform());
    if (skin) applyWeaponSkin(model, *skin);
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (MeshRenderer* r : model.getComponentsInChildren<MeshRenderer>()) {
      const Mat4 m = r->transform().localToWorldMatrix();
      for (const Vertex& v : r->mesh->vertices()) {
        const Vec3 p = Vec3(m * Vec4(v.position, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    }
    const Vec3 size = hi - lo;
    const float scale = std::min(1.3f / std::max({size.z, size.x, 0.01f}), 0.62f / std::max(size.y, 0.01f));
    holder_->transform().setLocalScale(Vec3(scale));
    holder_->transform().setPosition(-(lo + hi) * 0.5f * scale);
    frames(1);
    Picture pic;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer().readPixels(w, h, pic.rgba));
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    pic.mask.assign(static_cast<std::size_t>(kWidth) * kHeight, false);
    for (std::size_t i = 0; i < pic.mask.size() && i * 4 + 2 < pic.rgba.size(); ++i) {
      const int r = pic.rgba[i * 4], g = pic.rgba[i * 4 + 1], b = pic.rgba[i * 4 + 2];
      pic.mask[i] = std::abs(r - 255) + g + std::abs(b - 255) > 60;
      pic.covered += pic.mask[i];
    }
    const std::string name = "weapon_model_" + std::to_string(weaponNumber) + (skin ? "_" + skin->name : "") + ".png";
    renderer().saveScreenshot((std::filesystem::path(RL_BINARY_DIR) / name).string());
    rt().destroy(model);
    frames(1);
    return pic;
  }

  // The share of the two weapons' pixels that only one of them covers.
  static float apart(const Picture& a, const Picture& b) {
    int either = 0, one = 0;
    for (std::size_t i = 0; i < a.mask.size(); ++i) {
      either += a.mask[i] || b.mask[i];
      one += a.mask[i] != b.mask[i];
    }
    return either ? static_cast<float>(one) / static_cast<float>(either) : 0.0f;
  }
  // The mean colour of the weapon's pixels.
  static Vec3 meanColour(const Picture& p) {
    Vec3 sum(0.0f);
    for (std::size_t i = 0; i < p.mask.size(); ++i)
      if (p.mask[i]) sum += Vec3(p.rgba[i * 4], p.rgba[i * 4 + 1], p.rgba[i * 4 + 2]);
    return p.covered ? sum / static_cast<float>(p.covered) : sum;
  }

  std::unique_ptr<Window> window_;
  GameObject* holder_ = nullptr;
};

TEST_F(WeaponModelRenderTest, EveryWeaponHasASilhouetteOfItsOwn) {
  const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, kFlameThrowerNumber, kGrenadeNumber, kRocketLauncherNumber};
  std::vector<Picture> pictures;
  for (int n : numbers) {
    pictures.push_back(draw(n));
    const float share = static_cast<float>(pictures.back().covered) / (kWidth * kHeight);
    EXPECT_GT(share, 0.04f) << "weapon " << n << " fills too little of the frame to read";
    EXPECT_LT(share, 0.6f) << "weapon " << n << " is a slab, not a shape";
  }
  // Two weapons are told apart at a glance when a good part of their outlines differs
  // (the closest pair, the battle rifle and the marksman rifle, differ in about 0.4).
  for (std::size_t i = 0; i < numbers.size(); ++i)
    for (std::size_t j = i + 1; j < numbers.size(); ++j)
      EXPECT_GT(apart(pictures[i], pictures[j]), 0.3f) << "weapons " << numbers[i] << " and " << numbers[j];
  // The scoped rifles show a scope over the bore: pixels above the receiver's top line in
  // the middle third, where an open-sighted gun shows none.
  auto topRow = [](const Picture& p, int fromX, int toX) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = fromX; x < toX; ++x)
        if (p.mask[static_cast<std::size_t>(y) * kWidth + x]) return y;
    return kHeight;
  };
  for (std::size_t i = 3; i <= 5; ++i) {
    const Picture& rifle = pictures[i];
    const int scopeTop = topRow(rifle, kWidth * 2 / 5, kWidth / 2);
    const int muzzleTop = topRow(rifle, kWidth - kWidth / 8, kWidth);
    EXPECT_LT(scopeTop + 6, muzzleTop) << "weapon " << numbers[i] << ": the scope stands above the barrel";
  }
}

TEST_F(WeaponModelRenderTest, EverySkinRepaintsTheRifleAndLeavesItsShape) {
  const ArsenalTable& table = shippedArsenalTable();
  ASSERT_GE(table.skins.size(), 3u);
  const Picture factory = draw(4);
  std::vector<Vec3> colours{meanColour(factory)};
  for (const SkinLook& skin : table.skins) {
    if (skin.pattern == SkinPattern::Factory) continue;
    const Picture skinned = draw(4, &skin);
    EXPECT_LT(apart(factory, skinned), 0.05f) << skin.name << " keeps the rifle's outline";
    const Vec3 mean = meanColour(skinned);
    for (const Vec3& other : colours)
      EXPECT_GT(glm::length(mean - other), 12.0f) << skin.name << " looks like another finish";
    colours.push_back(mean);
  }
  EXPECT_GE(colours.size(), 3u);
}

}  // namespace
}  // namespace rl::test
