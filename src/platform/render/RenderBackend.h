#pragma once
// What the renderer hands a backend each frame: per camera, the matrices, the lights and
// the sorted lists to draw. The GL backend draws them; the null backend (headless runs)
// only counts them, so the component logic above is the same in both.
#include "platform/core/Geometry.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SunShadow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class Mesh;
class Material;

// Point lights that may reach one object, at most this many (the nearest first).
inline constexpr int kLightsPerObject = 4;

struct DrawItem {
  const Mesh* mesh;
  const Material* material;
  Mat4 model;
  float distance;  // from the camera, for sorting
  // The triangles to draw: a range of the GPU copy's indices, which holds indices() and
  // after them coarseIndices().
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // Indices into the pass's pointLights of the lights whose range reaches the object.
  std::array<uint8_t, kLightsPerObject> lights{};
  uint8_t lightCount = 0;
  // Whether it throws a shadow from the sun.
  bool castsShadow = true;
};

struct PointLightData {
  Vec3 position;
  float range;
  Vec3 color;  // times intensity
};

struct ParticleQuad {
  Vec3 center;
  float size;
  Vec4 color;
  bool additive;
};

struct CameraPass {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 position{0.0f};
  Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  Vec4 pixelRect{0, 0, 1, 1};  // top-left origin
  ClearFlags clearFlags = ClearFlags::Sky;
  Vec4 backgroundColor{0, 0, 0, 1};
  float nearClip = 0.3f, farClip = 1000.0f;
  bool hasSun = false;
  Vec3 sunDirection{0, -1, 0};
  Vec3 sunColor{0.0f};
  std::vector<PointLightData> pointLights;
  // When set, the view is seen only through this circle (pixels, top-left origin: centre
  // x, y and the radius): nothing outside it needs drawing.
  std::optional<Vec3> opening;
  std::vector<DrawItem> opaque;       // front to back
  std::vector<DrawItem> transparent;  // back to front
  std::vector<ParticleQuad> particles;  // back to front
  // The sun's shadow map for this view, when it has one, and what draws into it.
  std::optional<SunShadowView> shadow;
  std::vector<DrawItem> shadowCasters;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool drawsPixels() const = 0;
  // Once a frame, before the first pass: the size of the screen in pixels.
  virtual void beginFrame(int width, int height) = 0;
  virtual void drawPass(const CameraPass& pass, const RenderSettings& settings,
                        const std::vector<DebugLine>& lines) = 0;
  // After the last camera, before the interface: work on the finished 3D picture.
  virtual void finishWorld(const RenderSettings&) {}
  // The interface's draw lists, if it built any this frame.
  virtual void drawInterface() {}
  // Shows the frame in the window (the window swaps afterwards).
  virtual void endFrame() {}
  // Called at frame start so backend-side interface state is ready for the UI's frame.
  virtual void prepareInterface() {}
  // The last frame, rows from the top, RGBA8. False when there is no image.
  virtual bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
};

}  // namespace rl
