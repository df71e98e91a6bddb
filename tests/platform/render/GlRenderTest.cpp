// Drawing tests: they need a display (Xvfb in CI) and skip without one.
#include "RuntimeFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <imgui.h>

namespace rl::test {
namespace {

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

class GlRenderTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.width = 160;
    options.height = 120;
    options.hidden = true;
    std::string why;
    window_ = Window::open(options, why);
    if (!window_) GTEST_SKIP() << "no GL 3.3 window: " << why;
    renderer().settings = RenderSettings{};
    ASSERT_TRUE(renderer().attachWindow(*window_));
  }
  void TearDown() override {
    if (auto* r = rt().findSystem<Renderer>()) r->detachWindow();
    window_.reset();
  }
  Renderer& renderer() { return rt().system<Renderer>(); }

  Camera& camera(const Vec3& at, const Vec3& euler = Vec3(0.0f)) {
    GameObject& o = rt().createObject("Camera");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
  }
  MeshRenderer& object(std::shared_ptr<Mesh> mesh, const Vec4& color, const Vec3& at, bool unlit = false) {
    GameObject& o = rt().createObject("Thing");
    o.transform().setPosition(at);
    auto material = Material::make(color);
    material->unlit = unlit;
    return o.addComponent<MeshRenderer>(std::move(mesh), material);
  }
  // Draws a frame and reads the pixel at x, y (top-left origin).
  Rgb pixelAfterFrame(int x, int y) {
    frames(1);
    return pixel(x, y);
  }
  Rgb pixel(int x, int y) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(renderer().readPixels(w, h, rgba));
    if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1};
    const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2]};
  }
  Vec2 onScreen(const Camera& cam, const Vec3& world) { return Vec2(cam.worldToScreenPoint(world)); }

  std::unique_ptr<Window> window_;
};

TEST_F(GlRenderTest, SkyGoesFromZenithThroughHorizonToGround) {
  camera({0, 0, 0}).fieldOfView = 60.0f;
  RenderSettings& s = renderer().settings;
  s.skyZenith = {0.0f, 0.0f, 1.0f};
  s.skyHorizon = {1.0f, 1.0f, 1.0f};
  s.skyGround = {0.0f, 0.0f, 0.0f};
  Rgb top = pixelAfterFrame(80, 0);
  Rgb middle = pixel(80, 60);
  Rgb bottom = pixel(80, 119);
  EXPECT_GT(top.b, 240);
  EXPECT_LT(top.r, 120);  // well on the way to the zenith's blue
  EXPECT_GT(middle.sum(), 3 * 235);
  EXPECT_LT(bottom.sum(), middle.sum() / 2);
  EXPECT_NEAR(bottom.r, bottom.b, 4);  // grey towards the ground, no blue
}

TEST_F(GlRenderTest, TheSunLitSideIsBrighterThanTheShadedSide) {
  Camera& cam = camera({0, 0, -4});
  cam.clearFlags = ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};
  renderer().settings.ambientColor = Vec3(0.1f);
  GameObject& sun = rt().createObject("Sun");
  sun.transform().setEulerAngles({0, 90, 0});  // shining along +x: lights the -x side
  sun.addComponent<Light>(LightType::Directional).color = Vec3(1.0f);
  object(primitives::sphere(1.0f, 32, 24), Vec4(1.0f), {0, 0, 0});
  frames(1);
  Vec2 lit = onScreen(cam, {-0.75f, 0, -0.6f}), shaded = onScreen(cam, {0.75f, 0, -0.6f});
  Rgb a = pixel(int(lit.x), int(lit.y)), b = pixel(int(shaded.x), int(shaded.y));
  EXPECT_GT(a.sum(), b.sum() + 3 * 80) << a.sum() << " vs " << b.sum();
  EXPECT_GT(b.sum(), 0);  // the ambient still shows the shaded side

  // A red point light next to the shaded side warms it.
  GameObject& lamp = rt().createObject("Lamp");
  lamp.transform().setPosition({1.6f, 0, -0.8f});
  Light& point = lamp.addComponent<Light>(LightType::Point);
  point.color = {1, 0, 0};
  point.intensity = 3.0f;
  point.range = 4.0f;
  Rgb warmed = pixelAfterFrame(int(shaded.x), int(shaded.y));
  EXPECT_GT(warmed.r, b.r + 60);
  EXPECT_NEAR(warmed.g, b.g, 3);
}

TEST_F(GlRenderTest, AnObjectIsLitByTheLampsThatReachItNotByTheOnesNearestTheCamera) {
  Camera& cam = camera({0, 0, -4});
  cam.clearFlags = ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};
  renderer().settings.ambientColor = Vec3(0.05f);
  object(primitives::sphere(1.0f, 32, 24), Vec4(1.0f), {0, 0, 0});
  // A dozen green lamps crowd round the camera, far out of the ball's reach...
  for (int i = 0; i < 12; ++i) {
    GameObject& lamp = rt().createObject("Crowd");
    lamp.transform().setPosition({-1.5f + 0.25f * i, 2.0f, -5.5f});
    Light& l = lamp.addComponent<Light>(LightType::Point);
    l.color = {0, 1, 0};
    l.range = 1.0f;
  }
  // ...while one red lamp beside the ball is further from the camera than all of them.
  GameObject& lamp = rt().createObject("Lamp");
  lamp.transform().setPosition({1.6f, 0, -0.8f});
  Light& red = lamp.addComponent<Light>(LightType::Point);
  red.color = {1, 0, 0};
  red.intensity = 3.0f;
  red.range = 4.0f;
  frames(1);
  Vec2 side = onScreen(cam, {0.75f, 0, -0.6f});
  Rgb lit = pixel(int(side.x), int(side.y));
  EXPECT_GT(lit.r, 120);
  EXPECT_LT(lit.g, 30);  // none of the crowd reaches it

  // Four blue lamps, made later, all nearer the ball than the red one: a draw takes the
  // four nearest, so the red one is left out.
  for (int i = 0; i < 4; ++i) {
    GameObject& near = rt().createObject("Near");
    near.transform().setPosition({-1.1f - 0.05f * i, 0, -0.3f});
    Light& l = near.addComponent<Light>(LightType::Point);
    l.color = {0, 0, 1};
    l.range = 4.0f;
  }
  frames(1);
  Vec2 otherSide = onScreen(cam, {-0.75f, 0, -0.6f});
  EXPECT_LT(pixel(int(side.x), int(side.y)).r, 30);
  EXPECT_GT(pixel(int(otherSide.x), int(otherSide.y)).b, 40);  // ambient alone gives 12
}

TEST_F(GlRenderTest, ThroughAnOpeningOnlyTheCircleIsDrawnAndOnlyForThatFrame) {
  camera({0, 0, 0});
  object(primitives::box({40, 40, 1}), Vec4(1.0f), {0, 0, 5}, true);
  struct Spot {
    int x, y;
    bool drawn;
  };
  // Centre (80, 60), radius 30: inside, on the edge of the square around it, in its corner
  // outside the circle, and beyond the square.
  const Spot spots[] = {{80, 60, true}, {104, 60, true}, {80, 36, true}, {103, 83, false},
                        {57, 37, false}, {120, 60, false}, {10, 110, false}};
  renderer().limitViewToCircle({80, 60}, 30);
  frames(1);
  for (const Spot& s : spots) {
    Rgb c = pixel(s.x, s.y);
    if (s.drawn)
      EXPECT_GT(c.sum(), 3 * 250) << s.x << "," << s.y;
    else
      EXPECT_EQ(c.sum(), 0) << s.x << "," << s.y;
  }
  // Not asked again: the next frame shows the whole view.
  frames(1);
  for (const Spot& s : spots) EXPECT_GT(pixel(s.x, s.y).sum(), 3 * 250) << s.x << "," << s.y;
}

TEST_F(GlRenderTest, ABoxThrowsTheSunsShadowOnTheGroundAndNotOnItself) {
  Camera& cam = camera({0, 7, -9}, {35, 0, 0});
  cam.clearFlags = ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};
  renderer().settings.ambientColor = Vec3(0.2f);
  renderer().settings.shadows = true;
  GameObject& sunObject = rt().createObject("Sun");
  sunObject.transform().setEulerAngles({70, 200, 0});  // towards the camera: the shadow falls in sight
  Light& sun = sunObject.addComponent<Light>(LightType::Directional);
  sun.color = Vec3(1.0f);
  object(primitives::box({30, 1, 30}), Vec4(0.8f, 0.8f, 0.8f, 1), {0, -0.5f, 0}).castsShadow = false;
  object(primitives::box({2, 2, 2}), Vec4(0.8f, 0.8f, 0.8f, 1), {0, 1.5f, 0});
  // Where the light through the box's centre meets the ground, and ground well aside.
  const Vec3 down = sun.direction();
  const Vec3 shade = Vec3(0, 1.5f, 0) + down * (1.5f / -down.y);
  const Vec3 aside = shade + Vec3(4.0f, 0, 0);
  const Vec3 top(0, 2.0f, 0);
  frames(1);
  Vec2 s = onScreen(cam, shade), a = onScreen(cam, aside), t = onScreen(cam, top);
  Rgb inShade = pixel(int(s.x), int(s.y)), inSun = pixel(int(a.x), int(a.y)), onTop = pixel(int(t.x), int(t.y));
  EXPECT_LT(inShade.sum() * 2, inSun.sum()) << inShade.sum() << " vs " << inSun.sum();
  EXPECT_GT(inShade.sum(), 3 * 30);  // the sky's ambient light still reaches it
  EXPECT_NEAR(onTop.sum(), inSun.sum(), 12);  // the sunlit top does not shadow itself

  renderer().settings.shadows = false;
  frames(1);
  EXPECT_NEAR(pixel(int(s.x), int(s.y)).sum(), inSun.sum(), 12);
}

TEST_F(GlRenderTest, UnderALowSunTheFacesTurnedToItStayLit) {
  Camera& cam = camera({-6, 3, -10}, {10, 30, 0});
  cam.clearFlags = ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};
  renderer().settings.ambientColor = Vec3(0.15f);
  GameObject& sunObject = rt().createObject("Sun");
  Light& sun = sunObject.addComponent<Light>(LightType::Directional);
  sun.color = Vec3(1.0f);
  object(primitives::box({40, 1, 40}), Vec4(0.8f, 0.8f, 0.8f, 1), {0, -0.5f, 0}).castsShadow = false;
  object(primitives::box({2, 4, 2}), Vec4(0.8f, 0.8f, 0.8f, 1), {0, 2, 0});
  // The box's face towards -z, seen by the camera, with the sun low behind the camera.
  const Vec3 face(0.3f, 2.5f, -1.0f);
  for (float elevation : {12.0f, 25.0f, 45.0f}) {
    SCOPED_TRACE(elevation);
    sunObject.transform().setEulerAngles({elevation, 20, 0});
    renderer().settings.shadows = false;
    frames(1);
    Vec2 at = onScreen(cam, face);
    const int plain = pixel(int(at.x), int(at.y)).sum();
    renderer().settings.shadows = true;
    frames(1);
    EXPECT_NEAR(pixel(int(at.x), int(at.y)).sum(), plain, 12);
    EXPECT_GT(plain, 3 * 80);  // sunlit, not just the ambient light
  }
}

TEST_F(GlRenderTest, AntiAliasingSoftensSlantedEdgesAndLeavesFlatAreas) {
  Camera& cam = camera({0, 0, 0});
  cam.clearFlags = ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};
  MeshRenderer& board = object(primitives::box({3, 3, 0.1f}), Vec4(1.0f), {0, 0, 6}, true);
  board.transform().setEulerAngles({0, 0, 20});
  auto inBetween = [&] {
    int w = 0, h = 0, count = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(renderer().readPixels(w, h, rgba));
    for (std::size_t i = 0; i < rgba.size(); i += 4) count += rgba[i] > 40 && rgba[i] < 215;
    return count;
  };
  renderer().settings.antiAliasing = false;
  frames(1);
  const int hard = inBetween();
  renderer().settings.antiAliasing = true;
  frames(1);
  const int soft = inBetween();
  EXPECT_LT(hard, 10);
  EXPECT_GT(soft, 60) << "the slanted edges were not smoothed";
  EXPECT_GT(pixel(80, 60).sum(), 3 * 250);  // the board's middle and the empty corner keep their colour
  EXPECT_EQ(pixel(2, 2).sum(), 0);
}

TEST_F(GlRenderTest, FogPullsFarObjectsToTheFogColour) {
  Camera& cam = camera({0, 0, 0});
  cam.clearFlags = ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};
  RenderSettings& s = renderer().settings;
  s.fog = true;
  s.fogMode = FogMode::Linear;
  s.fogColor = {1, 0, 1};
  s.fogStart = 5.0f;
  s.fogEnd = 50.0f;
  object(primitives::box(Vec3(1.0f)), Vec4(1.0f), {-1.2f, 0, 6}, true);
  object(primitives::box(Vec3(8.0f)), Vec4(1.0f), {8, 0, 40}, true);
  frames(1);
  Vec2 nearP = onScreen(cam, {-1.2f, 0, 5.5f}), farP = onScreen(cam, {8, 0, 36});
  Rgb nearC = pixel(int(nearP.x), int(nearP.y)), farC = pixel(int(farP.x), int(farP.y));
  EXPECT_GT(nearC.g, 230);  // nearly clear
  EXPECT_LT(farC.g, 120);   // mostly fog
  EXPECT_GT(farC.r, 240);
  float expected = s.fogVisibility(36.5f) * 255.0f;
  EXPECT_NEAR(farC.g, expected, 25.0f);
}

TEST_F(GlRenderTest, CamerasDrawInDepthOrderAndTransparentOverOpaque) {
  Camera& top = camera({0, 0, -100});
  top.depth = 1;
  top.viewport = {0, 0, 0.5f, 1};
  top.clearFlags = ClearFlags::SolidColor;
  top.backgroundColor = {0, 0, 1, 1};
  Camera& base = camera({0, 0, 0});
  base.clearFlags = ClearFlags::SolidColor;
  base.backgroundColor = {1, 0, 0, 1};
  Rgb left = pixelAfterFrame(20, 60), right = pixel(140, 60);
  EXPECT_GT(left.b, 250);
  EXPECT_LT(left.r, 5);
  EXPECT_GT(right.r, 250);

  // Half-transparent white in front of opaque green: a blend, whatever order they were made in.
  top.setEnabled(false);
  auto& glass = object(primitives::box({4, 4, 0.1f}), Vec4(1, 1, 1, 0.5f), {0, 0, 4}, true);
  glass.material->blend = true;
  object(primitives::box({6, 6, 1}), Vec4(0, 1, 0, 1), {0, 0, 8}, true);
  Rgb mixed = pixelAfterFrame(80, 60);
  EXPECT_NEAR(mixed.r, 128, 8);
  EXPECT_GT(mixed.g, 250);
}

TEST_F(GlRenderTest, MissingTextureDrawsPlainAndScreenshotsRoundTrip) {
  camera({0, 0, 0});
  log::Capture capture;
  auto& thing = object(primitives::box({4, 4, 1}), Vec4(0, 1, 0, 1), {0, 0, 5}, true);
  thing.material->setTextureFile("/no/such/texture.png");
  Rgb c = pixelAfterFrame(80, 60);
  EXPECT_TRUE(capture.contains("/no/such/texture.png"));
  EXPECT_LT(c.r, 5);
  EXPECT_GT(c.g, 250);

  TempDir dir;
  auto path = (dir.path() / "shot.png").string();
  ASSERT_TRUE(renderer().saveScreenshot(path));
  auto image = Texture::load(path);
  ASSERT_FALSE(image->isFallback());
  EXPECT_EQ(image->width(), 160);
  EXPECT_EQ(image->height(), 120);
  Rgb sky = pixel(80, 0);
  EXPECT_EQ(image->pixels()[80 * 4 + 2], sky.b);  // same top row: the image is not upside down
  EXPECT_FALSE(renderer().saveScreenshot((dir.path() / "missing-dir" / "x.png").string()));
}

TEST_F(GlRenderTest, ResizingTheWindowUpdatesTheScreenSize) {
  camera({0, 0, 0});
  frames(1);
  EXPECT_EQ(Screen::width, 160);
  window_->setSize(200, 150);
  // The window system answers asynchronously; the size-changed event brings it in.
  for (int i = 0; i < 100 && Screen::width != 200; ++i) {
    window_->pumpEvents();
    SDL_Delay(10);
  }
  EXPECT_EQ(Screen::width, 200);
  EXPECT_EQ(Screen::height, 150);
  frames(1);
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(renderer().readPixels(w, h, rgba));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 150);
}

TEST_F(GlRenderTest, EventsReachListenersAndQuitEndsTheRun) {
  int seen = 0;
  int id = window_->addEventListener([&](const SDL_Event& e) { seen += e.type == SDL_USEREVENT; });
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  window_->pumpEvents();
  EXPECT_EQ(seen, 1);
  window_->removeEventListener(id);
  SDL_PushEvent(&user);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window_->pumpEvents();
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(window_->quitRequested());
}

// Stands in for the interface module: builds a frame of draw lists after LateUpdate.
class OverlayPainter : public Component {
 public:
  void LateUpdate() override {
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(40, 40), IM_COL32(255, 255, 0, 255));
    ImGui::Render();
  }
};

TEST_F(GlRenderTest, TheInterfaceIsDrawnOverTheScene) {
  Camera& cam = camera({0, 0, 0});
  cam.clearFlags = ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};
  EXPECT_LT(pixelAfterFrame(10, 10).g, 5);  // no interface context: nothing drawn over
  ImGuiContext* context = ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  rt().createObject("Overlay").addComponent<OverlayPainter>();
  Rgb inside = pixelAfterFrame(10, 10), outside = pixel(100, 100);
  EXPECT_GT(inside.r, 250);
  EXPECT_GT(inside.g, 250);
  EXPECT_LT(outside.g, 100);
  renderer().detachWindow();  // lets go of the interface's GL side while the context lives
  ImGui::DestroyContext(context);
}

TEST_F(GlRenderTest, GroundInPatchesOfBothDetailsLeavesNoGapBetweenThem) {
  // Looking down on steep bumps: near patches fine, far ones coarse. A crack where they
  // meet would let the black background through.
  Camera& cam = camera({0, 12, -20}, {50, 0, 0});
  cam.clearFlags = ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};
  auto ground = primitives::terrain(
      64, 64, 1.0f, [](float x, float z) { return 2.0f * std::sin(x * 1.3f) * std::cos(z * 1.7f); },
      Vec3(-32, 0, -32));
  object(ground, Vec4(1, 0, 0, 1), {0, 0, 0}, true).coarseBeyond = 12.0f;
  frames(1);
  EXPECT_GT(renderer().stats().culled, 0);  // behind the camera
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(renderer().readPixels(w, h, rgba));
  int gaps = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4) gaps += rgba[i] < 100 ? 1 : 0;
  EXPECT_EQ(gaps, 0) << "of " << w * h << " pixels";
}

}  // namespace
}  // namespace rl::test
