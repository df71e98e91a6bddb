#include "platform/render/GlEdgeSmoothing.h"

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"

namespace rl {

GlEdgeSmoothing::~GlEdgeSmoothing() {
  if (gl::contextAlive) release();
}

bool GlEdgeSmoothing::init(const std::string& header) {
  if (!program_.build("edge smoothing", header, shaders::kEdgeSmoothVertex, shaders::kEdgeSmoothFragment))
    return false;
  uTexel_ = program_.uniform("uTexel");
  program_.use();
  gl::Uniform1i(program_.uniform("uScene"), 0);
  return true;
}

void GlEdgeSmoothing::release() {
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (texture_) gl::DeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  width_ = height_ = 0;
  program_.release();
}

void GlEdgeSmoothing::resize(int width, int height) {
  if (width == width_ && height == height_ && fbo_) return;
  width_ = width;
  height_ = height;
  if (!fbo_) {
    gl::GenFramebuffers(1, &fbo_);
    gl::GenTextures(1, &texture_);
  }
  gl::BindTexture(GL_TEXTURE_2D, texture_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::error("render: the {}x{} anti-aliasing target is incomplete", width, height);
}

void GlEdgeSmoothing::apply(GLuint source, int width, int height, GLuint emptyVao) {
  resize(width, height);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::Viewport(0, 0, width, height);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  program_.use();
  const float texel[2] = {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)};
  gl::Uniform2fv(uTexel_, 1, texel);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, source);
  // The source is read between its pixels: it must filter linearly for this pass.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::BindVertexArray(emptyVao);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  gl::BindVertexArray(0);
  gl::DepthMask(GL_TRUE);
}

}  // namespace rl
