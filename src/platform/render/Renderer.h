#pragma once
// Draws the world once a frame after LateUpdate: every enabled camera in depth order,
// opaque objects front to back, then transparent ones and particles back to front, the
// debug lines, and last the interface's draw lists. Headless runs use a null backend:
// the same culling and sorting, no GPU.
#include "platform/core/EngineSystem.h"
#include "platform/core/Geometry.h"
#include "platform/render/RenderSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderBackend;
class Runtime;
class Window;
struct CameraPass;

struct RenderStats {
  int cameras = 0;
  int drawn = 0;      // mesh renderers drawn, summed over cameras
  long long triangles = 0;  // in what was drawn, summed over cameras
  int culled = 0;     // left out by mask, distance or frustum
  int particles = 0;
  int lines = 0;
  int shadowCasters = 0;  // drawn into the sun's shadow maps, summed over cameras
  long long shadowTriangles = 0;
  long long frames = 0;
};

class Renderer : public EngineSystem {
 public:
  explicit Renderer(Runtime& runtime);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int order() const override { return 100; }
  void frameStart() override;
  void afterLateUpdate() override { render(); }

  // Draws into the window's GL context from now on (the context must be current).
  // False, with the null backend kept, when the GL functions can't be loaded.
  bool attachWindow(Window& window);
  // Back to drawing nothing (before the window goes away).
  void detachWindow();
  bool drawsPixels() const;
  // Whether frames without a window still sort what each camera would draw (the counts
  // in stats() then say what a window would have shown). A run that nothing will ever
  // show (the game played headless) turns it off and spends no time on it.
  void setPassesWithoutPixels(bool on) { passesWithoutPixels_ = on; }

  RenderSettings settings;

  // For the next frame only: the 3D view is seen through this circle alone (a scope's
  // opening; pixels from the top-left), so every camera draws only inside it and leaves
  // the rest of the screen black.
  void limitViewToCircle(const Vec2& centre, float radius);

  // Lines drawn in the next frame only.
  void drawLine(const Vec3& from, const Vec3& to, const Vec4& color = Vec4(1.0f));
  void drawLines(const std::vector<DebugLine>& lines);
  // A line that stays for `seconds` of game time (bullet tracers, debug rays).
  void addTracer(const Vec3& from, const Vec3& to, const Vec4& color, float seconds);
  std::size_t tracerCount() const { return tracers_.size(); }

  // Writes the last drawn frame to a PNG. False (and logged) when there is no image or
  // the file can't be written.
  bool saveScreenshot(const std::string& path);
  // The last drawn frame, rows from the top, RGBA8 (empty headless).
  bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba);

  const RenderStats& stats() const { return stats_; }
  // Builds and draws the frame (afterLateUpdate calls this).
  void render();

  // Registration, done by the components as they are enabled and disabled.
  void addCamera(Camera& c);
  void removeCamera(Camera& c);
  void addMeshRenderer(MeshRenderer& m);
  void removeMeshRenderer(MeshRenderer& m);
  void addLight(Light& l);
  void removeLight(Light& l);
  void addParticleSystem(ParticleSystem& p);
  void removeParticleSystem(ParticleSystem& p);
  const std::vector<Camera*>& cameras() const { return cameras_; }

 private:
  bool passesWithoutPixels_ = true;
  struct Tracer {
    DebugLine line;
    double until;
  };

  void buildPass(const Camera& camera, CameraPass& pass);
  // Fits the sun's shadow map to the pass's view and lists what casts into it.
  void pickShadowCasters(const Camera& camera, CameraPass& pass);

  Runtime& runtime_;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<DebugLine> lines_;
  std::optional<Vec3> opening_;
  std::vector<Tracer> tracers_;
  RenderStats stats_;
  long long frameCount_ = 0;
};

}  // namespace rl
