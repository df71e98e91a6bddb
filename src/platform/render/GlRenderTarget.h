#pragma once
// A framebuffer drawn into instead of the window: a colour texture (with a depth buffer
// beside it, if asked for) or a depth texture alone, made on first use and sized again
// when the size changes. The offscreen picture, the smoothed picture and the sun's shadow
// map are each one.
// Private to platform/render.
#include "platform/render/GlApi.h"

namespace rl {

class GlRenderTarget {
 public:
  enum class Kind {
    Colour,          // RGBA8 texture
    ColourAndDepth,  // RGBA8 texture and a 24-bit depth buffer
    Depth,           // a 24-bit depth texture, no colour
  };
  // `what` names the target in the log.
  GlRenderTarget(Kind kind, const char* what) : kind_(kind), what_(what) {}
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;
  ~GlRenderTarget();

  // Makes the target this size (nothing when it already is) and leaves its framebuffer
  // and texture bound. An incomplete framebuffer is logged.
  void resize(int width, int height);
  GLuint framebuffer() const { return fbo_; }
  GLuint texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Frees the GL objects (the context must be current).
  void release();

 private:
  Kind kind_;
  const char* what_;
  GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace rl
