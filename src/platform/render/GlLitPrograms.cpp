/*
 * Turns a surface's features into a slot number and a set of #defines, and compiles one program
 * for each slot that is asked for. init has to succeed first: it stores the header used by later
 * builds and fills the plain slot that get falls back on.
 */
#include "platform/render/GlLitPrograms.h"

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"

#include <algorithm>

#include <fmt/format.h>

namespace rl {

// Fog takes the low two bits and each switch one more, giving 0 to 31 to match kVariants. Exp fog
// (2) with shadows and a texture gives 2 + 4 + 8 = 14.
int LitFeatures::index() const {
  return std::clamp(fogMode, 0, 3) | (shadowed ? 4 : 0) | (textured ? 8 : 0) | (unlit ? 16 : 0);
}

std::string LitFeatures::defines() const {
  return fmt::format("#define FOG_MODE {}\n#define SHADOWED {}\n#define TEXTURED {}\n#define UNLIT {}\n",
                     std::clamp(fogMode, 0, 3), shadowed ? 1 : 0, textured ? 1 : 0, unlit ? 1 : 0);
}

bool GlLitPrograms::init(const std::string& header) {
  header_ = header;
  const LitFeatures plain;
  auto program = std::make_unique<LitProgram>();
  if (!build(plain, *program)) return false;
  programs_[plain.index()] = std::move(program);
  return true;
}

bool GlLitPrograms::build(const LitFeatures& features, LitProgram& out) {
  const std::string name = fmt::format("lit (variant {})", features.index());
  // GLSL wants the version line first, so the defines go between the header and the source.
  if (!out.program.build(name.c_str(), header_ + features.defines(), shaders::kLitVertex, shaders::kLitFragment))
    return false;
  GlProgram& p = out.program;
  // A uniform that this variant compiles out gets location -1, which GL silently ignores when it
  // is set.
  out.model = p.uniform("uModel");
  out.normalMatrix = p.uniform("uNormalMatrix");
  out.color = p.uniform("uColor");
  out.viewProj = p.uniform("uViewProj");
  out.cameraPos = p.uniform("uCameraPos");
  out.sunDir = p.uniform("uSunDir");
  out.sunColor = p.uniform("uSunColor");
  out.ambient = p.uniform("uAmbient");
  out.fogColor = p.uniform("uFogColor");
  out.fogParams = p.uniform("uFogParams");
  out.pointCount = p.uniform("uPointCount");
  out.pointPosRange = p.uniform("uPointPosRange");
  out.pointColor = p.uniform("uPointColor");
  out.shadowViewProj = p.uniform("uShadowViewProj");
  out.shadowBias = p.uniform("uShadowBias");
  p.use();
  gl::Uniform1i(p.uniform("uTexture"), 0);
  gl::Uniform1i(p.uniform("uShadowMap"), 1);
  return true;
}

LitProgram& GlLitPrograms::get(const LitFeatures& features) {
  const int i = features.index();
  // A failed slot is remembered, so a broken variant is not compiled again on every draw.
  if (!programs_[i] && !failed_[i]) {
    auto program = std::make_unique<LitProgram>();
    if (build(features, *program)) {
      programs_[i] = std::move(program);
    } else {
      failed_[i] = true;
      log::error("render: drawing those surfaces with the plain lit shader instead");
    }
  }
  return programs_[i] ? *programs_[i] : *programs_[LitFeatures{}.index()];
}

void GlLitPrograms::release() {
  for (auto& p : programs_) p.reset();
  failed_.fill(false);
}

}  // namespace rl
