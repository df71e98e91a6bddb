#pragma once
// The renderer's shader sources, written within GLSL ES 3.00 so that the same text runs
// on desktop GL 3.3 (under a "#version 330 core" header) and on GLES 3.0 phones.
// Private to platform/render.
namespace rl::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kEdgeSmoothVertex;
extern const char* const kEdgeSmoothFragment;

}  // namespace rl::shaders
