#pragma once
// Draws the renderer's passes with OpenGL 3.3 core / GLES 3.0 into an offscreen target the
// size of the screen, then copies it to the window. Drawing offscreen first means a
// screenshot reads back exactly what was drawn, even in a hidden test window.
// Private to platform/render.
#include "platform/render/GlEdgeSmoothing.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/RenderBackend.h"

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
  void drawItems(const CameraPass& pass, const std::vector<DrawItem>& items);
  void bindLights(const CameraPass& pass, const DrawItem& item);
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
  GlProgram lit_, sky_, line_, particle_;
  GlShadowMap shadow_;
  GlEdgeSmoothing smoothing_;
  GLuint output_ = 0;  // the target the interface is drawn into and the window shows
  GLuint emptyVao_ = 0, dynamicVao_ = 0, dynamicVbo_ = 0;
  GLuint fbo_ = 0, colorTex_ = 0, depthRb_ = 0;
  int width_ = 0, height_ = 0;
  std::set<ImGuiContext*> interfaceContexts_;
  const void* uploadedFontPixels_ = nullptr;
  // Hot uniform locations of the lit shader.
  GLint uModel_ = -1, uNormalMatrix_ = -1, uColor_ = -1, uUnlit_ = -1;
  GLint uPointCount_ = -1, uPointPosRange_ = -1, uPointColor_ = -1;
  GLint uTextured_ = -1;
  GLint uShadowOn_ = -1, uShadowViewProj_ = -1, uShadowBias_ = -1;
  int boundLights_ = -1;
  bool boundTextured_ = true;  // which light set the lit shader holds (a key of it)
};

}  // namespace rl
