#include "platform/render/GlShadowMap.h"

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace rl {

GlShadowMap::~GlShadowMap() {
  if (gl::contextAlive) release();
}

bool GlShadowMap::init(const std::string& header) {
  if (!depth_.build("shadow depth", header, shaders::kShadowVertex, shaders::kShadowFragment)) return false;
  uModel_ = depth_.uniform("uModel");
  uViewProj_ = depth_.uniform("uViewProj");
  return true;
}

void GlShadowMap::release() {
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (texture_) gl::DeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  size_ = 0;
  depth_.release();
}

void GlShadowMap::resize(int size) {
  if (size == size_ && fbo_) return;
  size_ = size;
  if (!fbo_) {
    gl::GenFramebuffers(1, &fbo_);
    gl::GenTextures(1, &texture_);
  }
  gl::BindTexture(GL_TEXTURE_2D, texture_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
  // Linear filtering with the compare on: each lookup is a 2x2 percentage-closer blend.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  gl::DrawBuffers(1, &none);
  gl::ReadBuffer(GL_NONE);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::error("render: the {}x{} shadow map is incomplete", size, size);
}

void GlShadowMap::draw(const CameraPass& pass, int size, const std::function<void(const DrawItem&)>& drawMesh) {
  resize(std::clamp(size, 64, 8192));
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::Viewport(0, 0, size_, size_);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Disable(GL_BLEND);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  // Both faces, pushed a little away from the sun, so lit faces don't shadow themselves.
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(1.5f, 2.0f);
  depth_.use();
  gl::UniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(pass.shadow->viewProj));
  for (const DrawItem& item : pass.shadowCasters) {
    gl::UniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(item.model));
    drawMesh(item);
  }
  gl::BindVertexArray(0);
  gl::Disable(GL_POLYGON_OFFSET_FILL);
}

void GlShadowMap::bindForSampling(GLenum unit) const {
  gl::ActiveTexture(unit);
  gl::BindTexture(GL_TEXTURE_2D, texture_);
  gl::ActiveTexture(GL_TEXTURE0);
}

}  // namespace rl
