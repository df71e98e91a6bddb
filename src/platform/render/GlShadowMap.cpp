/*
 * Renders the pass's shadow casters, seen from the sun, into a square depth texture and binds that
 * texture for the lit shader to compare against. After init, draw comes before bindForSampling,
 * since it is draw that creates and fills the map.
 */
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
  target_.release();
  depth_.release();
}

void GlShadowMap::resize(int size) {
  // Worked out before the target is resized, which overwrites the width. The settings below stay
  // with the texture, so they are needed only when its size is new or it has just been made.
  const bool fresh = size != target_.width() || !target_.framebuffer();
  target_.resize(size, size);
  if (!fresh) return;
  // Linear filtering with the compare on: each lookup is a 2x2 percentage-closer blend.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

void GlShadowMap::draw(const CameraPass& pass, int size, const std::function<void(const DrawItem&)>& drawMesh) {
  // A size of 16 becomes 64 and 10000 becomes 8192. pass.shadow must be set, as it is read below
  // without a check.
  resize(std::clamp(size, 64, 8192));
  gl::BindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
  gl::Viewport(0, 0, target_.width(), target_.height());
  gl::Disable(GL_SCISSOR_TEST);
  gl::Disable(GL_BLEND);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  // The clear obeys the depth mask and the scissor, so both are settled before it.
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  // Both faces, pushed a little away from the sun, so lit faces don't shadow themselves.
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  // The first figure scales with the polygon's slope, the second is a constant step.
  gl::PolygonOffset(1.5f, 2.0f);
  depth_.use();
  gl::UniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(pass.shadow->viewProj));
  for (const DrawItem& item : pass.shadowCasters) {
    gl::UniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(item.model));
    drawMesh(item);
  }
  gl::BindVertexArray(0);
  // Left on, the offset would shift later draws; culling stays off for the caller to set.
  gl::Disable(GL_POLYGON_OFFSET_FILL);
}

void GlShadowMap::bindForSampling(GLenum unit) const {
  gl::ActiveTexture(unit);
  gl::BindTexture(GL_TEXTURE_2D, target_.texture());
  // Unit 0 is made active again so that later texture binds don't replace the map.
  gl::ActiveTexture(GL_TEXTURE0);
}

}  // namespace rl
