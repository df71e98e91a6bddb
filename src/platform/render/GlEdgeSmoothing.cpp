/*
 * Smooths a finished colour texture by drawing one full-screen triangle into a target this object
 * owns. init must succeed before apply, which sizes and binds the target, sets the GL state the
 * pass depends on and draws without vertex buffers.
 */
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
  // glUniform calls write to the program in use, so it is made current before its sampler is
  // pointed at unit 0, where apply binds the source.
  program_.use();
  gl::Uniform1i(program_.uniform("uScene"), 0);
  return true;
}

void GlEdgeSmoothing::release() {
  target_.release();
  program_.release();
}

void GlEdgeSmoothing::apply(GLuint source, int width, int height, GLuint emptyVao) {
  target_.resize(width, height);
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
  // Depth clears obey this mask too, so it goes back on; the tests, blending and culling stay off.
  gl::DepthMask(GL_TRUE);
}

}  // namespace rl
