#pragma once
// Draws the renderer's passes with OpenGL 3.3 core / GLES 3.0 into an offscreen target the
// size of the screen, then copies it to the window. Drawing offscreen first means a
// screenshot reads back exactly what was drawn, even in a hidden test window.
// Private to platform/render.
#include "platform/render/GlEdgeSmoothing.h"
#include "platform/render/GlLitPrograms.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/RenderBackend.h"

#include <array>
#include <memory>
#include <set>

struct ImGuiContext;

namespace rl {

class Texture;
class Window;

class GlBackend final : public RenderBackend {
 public:
  // Null when the GL functions can't be loaded or the shaders don't build (logged).
  static std::unique_ptr<GlBackend> create(Window& window);
  ~GlBackend() override;

  bool drawsPixels() const override { return true; }
  void beginFrame(int width, int height) override;
  void drawPass(const CameraPass& pass, const RenderSettings& settings,
                const std::vector<DebugLine>& lines) override;
  void prepareInterface() override;
  void finishWorld(const RenderSettings& settings) override;
  void drawInterface() override;
  void endFrame() override;
  bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

 private:
  GlBackend() = default;
  bool init(Window& window);
  void resizeTarget(int width, int height);
  void drawItems(const CameraPass& pass, const RenderSettings& settings, const std::vector<DrawItem>& items);
  // The lit variant for a material in this pass, in use and holding the pass's uniforms.
  LitProgram& useLit(const CameraPass& pass, const RenderSettings& settings, const Material& material);
  void bindLights(LitProgram& lit, const CameraPass& pass, const DrawItem& item);
  // Leave only the pass's opening to be drawn: a scissor to the square around it, then
  // (after the clear) the nearest depth in the square's corners.
  void scissorToOpening(const CameraPass& pass);
  void maskOutsideOpening(const CameraPass& pass);
  void drawSky(const CameraPass& pass, const RenderSettings& settings, const Mat4& viewProj);
  void drawLines(const std::vector<DebugLine>& lines, const Mat4& viewProj);
  void drawParticles(const CameraPass& pass, const RenderSettings& settings, const Mat4& viewProj);
  void bindMesh(const Mesh& mesh);
  // Draws the item's range of its (bound) mesh's indices.
  void drawRange(const DrawItem& item);
  void bindTexture(const Texture& texture);
  void uploadMipChain(const Texture& texture);
  void setFog(GlProgram& program, const RenderSettings& settings);
  // Makes sure the current interface context has our GL side (and an up-to-date font texture).
  bool readyInterface();

  Window* window_ = nullptr;
  std::string header_;
  const char* imguiGlsl_ = "#version 330 core";
  GlLitPrograms lit_;
  GlProgram sky_, line_;
  std::array<std::unique_ptr<GlProgram>, 4> particle_;  // by fog mode
  std::array<bool, 4> particleFailed_{};
  GlShadowMap shadow_;
  GlEdgeSmoothing smoothing_;
  GLuint output_ = 0;  // the target the interface is drawn into and the window shows
  GLuint emptyVao_ = 0, dynamicVao_ = 0, dynamicVbo_ = 0;
  GlRenderTarget target_{GlRenderTarget::Kind::ColourAndDepth, "offscreen target"};
  int width_ = 0, height_ = 0;
  std::set<ImGuiContext*> interfaceContexts_;
  const void* uploadedFontPixels_ = nullptr;
  // The pass being drawn: its lit features and the values its lit variants are given.
  struct PassUniforms {
    Mat4 viewProj{1.0f}, shadowViewProj{1.0f};
    Vec3 sunDir{0, -1, 0}, sunColor{0.0f}, fogParams{0.0f};
    float shadowBias = 0.0f;
  };
  long long passStamp_ = 0;
  LitFeatures passFeatures_;
  PassUniforms passUniforms_;
  LitProgram* boundLit_ = nullptr;
};

}  // namespace rl
