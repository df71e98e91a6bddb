#pragma once
// The lit shader in its variants: with or without a picture, the sun's shadow map, the
// lighting itself, and each kind of fog. A software rasteriser runs both sides of every
// branch, so a surface that needs none of these must not pay for them per pixel: each
// variant is its own program, built the first time something draws with it.
// Private to platform/render.
#include "platform/render/GlProgram.h"

#include <array>
#include <memory>
#include <string>

namespace rl {

struct LitFeatures {
  int fogMode = 0;  // 0 off, 1 linear, 2 exp, 3 exp²
  bool shadowed = false;
  bool textured = false;
  bool unlit = false;
  int index() const;
  // The #define lines the shader sources read.
  std::string defines() const;
};

// One built variant and the locations of its uniforms.
struct LitProgram {
  GlProgram program;
  GLint model = -1, normalMatrix = -1, color = -1, viewProj = -1, cameraPos = -1;
  GLint sunDir = -1, sunColor = -1, ambient = -1, fogColor = -1, fogParams = -1;
  GLint pointCount = -1, pointPosRange = -1, pointColor = -1;
  GLint shadowViewProj = -1, shadowBias = -1;
  // Which pass's uniforms it holds, and (a key of) the lamps it holds.
  long long pass = -1;
  int lights = -1;
};

class GlLitPrograms {
 public:
  // Builds the plainest variant; false (logged) when even that does not build.
  bool init(const std::string& header);
  // The variant for these features, built on first use. One that does not build is logged
  // once and stands in with the plainest variant, so the surface is still drawn.
  LitProgram& get(const LitFeatures& features);
  void release();

 private:
  bool build(const LitFeatures& features, LitProgram& out);

  static constexpr int kVariants = 32;
  std::string header_;
  std::array<std::unique_ptr<LitProgram>, kVariants> programs_;
  std::array<bool, kVariants> failed_{};
};

}  // namespace rl
