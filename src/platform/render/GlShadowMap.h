#pragma once
// The sun's shadow map on the GPU: a square depth texture drawn from the sun's side with
// the pass's casters, then sampled by the lit shader with the hardware's depth compare
// (a lookup blends the four nearest texels). Private to platform/render.
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/RenderBackend.h"

#include <functional>

namespace rl {

class GlShadowMap {
 public:
  GlShadowMap() = default;
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;
  ~GlShadowMap();

  // False (logged) when the depth-only shader does not build.
  bool init(const std::string& header);
  // Draws the casters into the map (`drawMesh` binds an item's vertex array and draws its
  // triangles). Leaves the map's framebuffer bound: the caller binds its own target again.
  void draw(const CameraPass& pass, int size, const std::function<void(const DrawItem&)>& drawMesh);
  // Binds the map to a texture unit for sampling.
  void bindForSampling(GLenum unit) const;
  int size() const { return target_.width(); }
  // Frees the GL objects (the context must be current).
  void release();

 private:
  void resize(int size);

  GlProgram depth_;
  GlRenderTarget target_{GlRenderTarget::Kind::Depth, "shadow map"};
  GLint uModel_ = -1, uViewProj_ = -1;
};

}  // namespace rl
