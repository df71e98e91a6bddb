/*
 * Owns a framebuffer and its attachments, which resize creates on the first call and gives new
 * storage when the size changes. release zeroes the names and the size, so the next resize starts
 * again from nothing.
 */
#include "platform/render/GlRenderTarget.h"

#include "platform/core/Log.h"

namespace rl {

GlRenderTarget::~GlRenderTarget() {
  if (gl::contextAlive) release();
}

void GlRenderTarget::release() {
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (texture_) gl::DeleteTextures(1, &texture_);
  if (depth_) gl::DeleteRenderbuffers(1, &depth_);
  fbo_ = texture_ = depth_ = 0;
  width_ = height_ = 0;
}

void GlRenderTarget::resize(int width, int height) {
  if (width == width_ && height == height_ && fbo_) {
    // Callers draw or set texture parameters straight afterwards, so both are bound even when
    // nothing has changed.
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    return;
  }
  width_ = width;
  height_ = height;
  // The names are made once and outlive a change of size; only the storage behind them is
  // replaced, and its contents are lost.
  if (!fbo_) {
    gl::GenFramebuffers(1, &fbo_);
    gl::GenTextures(1, &texture_);
    if (kind_ == Kind::ColourAndDepth) gl::GenRenderbuffers(1, &depth_);
  }
  gl::BindTexture(GL_TEXTURE_2D, texture_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (kind_ == Kind::Depth) {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // With no colour attachment, a draw or read buffer still naming one could make the framebuffer
    // incomplete on desktop GL.
    const GLenum none = GL_NONE;
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
  } else {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, which this texture lacks, so it could not be
    // sampled without this.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (kind_ == Kind::ColourAndDepth) {
      gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
      gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
      gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
  }
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::error("render: the {}x{} {} is incomplete", width, height, what_);
}

}  // namespace rl
