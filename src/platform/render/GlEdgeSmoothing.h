#pragma once
// Anti-aliasing as one full-screen pass over the finished 3D picture (fast approximate
// anti-aliasing: along an edge's direction, found from the brightness of the neighbours,
// the pixel is blended with its neighbours; flat areas are left as they are). It draws
// into a target of its own, which the interface is then drawn over and the window shows.
// Private to platform/render.
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderTarget.h"

#include <string>

namespace rl {

class GlEdgeSmoothing {
 public:
  GlEdgeSmoothing() = default;
  GlEdgeSmoothing(const GlEdgeSmoothing&) = delete;
  GlEdgeSmoothing& operator=(const GlEdgeSmoothing&) = delete;
  ~GlEdgeSmoothing();

  bool init(const std::string& header);
  // Smooths `source` (a colour texture of width x height) into this pass's target and
  // leaves that target bound.
  void apply(GLuint source, int width, int height, GLuint emptyVao);
  GLuint framebuffer() const { return target_.framebuffer(); }
  void release();

 private:
  GlProgram program_;
  GlRenderTarget target_{GlRenderTarget::Kind::Colour, "anti-aliasing target"};
  GLint uTexel_ = -1;
};

}  // namespace rl
