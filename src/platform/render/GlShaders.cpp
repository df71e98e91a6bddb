/*
 * Holds the GLSL text for the lit, sky, line, particle, shadow and edge-smoothing passes. The
 * sources carry no version line: the header put in front of them at build time supplies it, and
 * the lit and particle fragment shaders also need FOG_MODE defined there. Shaders that read
 * vertices agree on locations (0 position, 1 normal, 2 texture coordinates, 3 colour), while the
 * sky and smoothing passes need no attributes at all.
 */
#include "platform/render/GlShaders.h"

namespace rl::shaders {

// Fog shared by the lit and particle shaders, chosen when the program is built (FOG_MODE
// 0 off, 1 linear, 2 exp, 3 exp²): a software rasteriser runs both sides of a branch on a
// uniform, so a choice made in the shader would cost every pixel all three.
#define RL_FOG_GLSL                                                   \
  "uniform vec3 uFogColor;\n"                                         \
  "uniform vec3 uFogParams;\n" /* start, end, density */              \
  "float fogVisibility(float d) {\n"                                  \
  "#if FOG_MODE == 1\n"                                               \
  "  float span = max(uFogParams.y - uFogParams.x, 1e-4);\n"          \
  "  return clamp((uFogParams.y - d) / span, 0.0, 1.0);\n"            \
  "#elif FOG_MODE == 2\n"                                             \
  "  return clamp(exp(-uFogParams.z * d), 0.0, 1.0);\n"               \
  "#elif FOG_MODE == 3\n"                                             \
  "  float k = uFogParams.z * d;\n"                                   \
  "  return clamp(exp(-k * k), 0.0, 1.0);\n"                          \
  "#else\n"                                                           \
  "  return 1.0;\n"                                                   \
  "#endif\n"                                                          \
  "}\n"

// Built in variants by #define (see GlLitPrograms): TEXTURED, SHADOWED and UNLIT, with
// FOG_MODE, so each draw runs only the work its surface needs.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec4 vColor;
#if !UNLIT
out vec3 vNormal;
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOWED
uniform mat4 uShadowViewProj;
out vec3 vShadow;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
#if SHADOWED
  // Where the point falls in the sun's shadow map: texture coordinates and depth in [0, 1].
  vShadow = (uShadowViewProj * world).xyz * 0.5 + 0.5;
#endif
#if !UNLIT
  vNormal = uNormalMatrix * aNormal;
#endif
#if TEXTURED
  vUv = aUv;
#endif
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Multiplies the base colour by the summed light, then mixes in fog by distance from the camera.
// Ambient runs from 1.0 on an upward face to 0.4 on a downward one. The shadow bias grows from 1
// times uShadowBias facing the sun to 4 times at a grazing angle; points outside the map count as
// sunlit, and at p.x = 0.975 the shadow is already half faded. A lamp of range 10 at distance 5
// gives 0.5 squared, a quarter of its strength. uPointCount must stay within the arrays' 4
// entries.
const char* const kLitFragment = RL_FOG_GLSL R"(
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uCameraPos;
out vec4 fragColor;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if !UNLIT
in vec3 vNormal;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
#endif
#if SHADOWED && !UNLIT
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowBias;  // depth offset for a surface facing the sun
// How much of the sun reaches the point: one depth-compared lookup (which blends the four
// nearest texels), fading out towards the map's edge.
float sunVisibility(float facing) {
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = textureLod(uShadowMap, vec3(p.xy, p.z - uShadowBias * (1.0 + 3.0 * (1.0 - facing))), 0.0);
  vec2 edge = abs(p.xy * 2.0 - 1.0);
  return mix(lit, 1.0, smoothstep(0.9, 1.0, max(edge.x, edge.y)));
}
#endif
void main() {
  vec4 base = uColor * vColor;
#if TEXTURED
  base *= texture(uTexture, vUv);
#endif
  vec3 rgb = base.rgb;
#if !UNLIT
  vec3 n = normalize(vNormal);
  // Sky light from above, a dimmer bounce from the ground below.
  vec3 light = uAmbient * (0.7 + 0.3 * n.y);
  float facing = max(dot(n, -uSunDir), 0.0);
#if SHADOWED
  if (facing > 0.0) facing *= sunVisibility(facing);
#endif
  light += uSunColor * facing;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPosRange[i].xyz - vWorld;
    float dist = length(toLight);
    float fade = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
    light += uPointColor[i] * fade * fade * max(dot(n, toLight / max(dist, 1e-4)), 0.0);
  }
  rgb *= light;
#endif
  rgb = mix(uFogColor, rgb, fogVisibility(length(vWorld - uCameraPos)));
  fragColor = vec4(rgb, base.a);
}
)";

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), so the triangle's overhang is clipped
// and the screen is covered without a seam. Depth and w are both 1, which puts the sky on the far
// plane: under a less-or-equal depth test it shows only where nothing nearer was drawn.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen, made from the vertex number alone.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w - uCameraPos);
  vec3 c;
  // A soft band of horizon colour, then the zenith above; below, the ground comes in faster.
  if (dir.y >= 0.0) c = mix(uHorizon, uZenith, smoothstep(0.0, 0.6, dir.y));
  else c = mix(uHorizon, uGround, smoothstep(0.0, 0.25, -dir.y));
  float toSun = max(dot(dir, -uSunDir), 0.0);
  c += uSunColor * (pow(toSun, 600.0) * 2.0 + pow(toSun, 12.0) * 0.12);
  fragColor = vec4(c, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Neither light nor fog touches the colour, and its alpha goes out unchanged for the blending in
// force.
const char* const kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The corners also arrive in world space; vWorld is passed on so the fragment shader can measure
// the fog distance.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// d is 0 at the middle of the quad and 1 at the middle of each side. Alpha is full up to 0.35,
// half at 0.675 and zero from 1, so the corners (about 1.41) vanish. An additive particle fades to
// black in fog, because adding the fog colour would brighten what is behind it; others fade to the
// fog colour.
const char* const kParticleFragment = RL_FOG_GLSL R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  // A soft round puff rather than a square.
  float d = length(vUv * 2.0 - 1.0);
  float alpha = vColor.a * (1.0 - smoothstep(0.35, 1.0, d));
  float vis = fogVisibility(length(vWorld - uCameraPos));
  vec3 rgb = uAdditive == 1 ? vColor.rgb * vis : mix(uFogColor, vColor.rgb, vis);
  fragColor = vec4(rgb, alpha);
}
)";

// Depth only, from the sun's side.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

// GL writes the depth itself, so an empty main is enough for a target without colour.
const char* const kShadowFragment = R"(
void main() {}
)";

// The same oversized triangle as the sky's. Its texture coordinates are (0, 0), (2, 0) and (0, 2),
// which run from 0 to 1 over the visible part. The depth of 0 has no effect, as the pass runs with
// the depth test off.
const char* const kEdgeSmoothVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Fast approximate anti-aliasing: the four diagonal neighbours give the edge's direction;
// two or four taps along it blend the pixel, unless the wider blend strays outside the
// neighbourhood's brightness (then the narrow one is kept). Flat areas keep their pixel.
const char* const kEdgeSmoothFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 m = textureLod(uScene, vUv, 0.0).rgb;
  float lNW = luma(textureLod(uScene, vUv + vec2(-1.0, -1.0) * uTexel, 0.0).rgb);
  float lNE = luma(textureLod(uScene, vUv + vec2(1.0, -1.0) * uTexel, 0.0).rgb);
  float lSW = luma(textureLod(uScene, vUv + vec2(-1.0, 1.0) * uTexel, 0.0).rgb);
  float lSE = luma(textureLod(uScene, vUv + vec2(1.0, 1.0) * uTexel, 0.0).rgb);
  float lM = luma(m);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  if (lMax - lMin < max(0.0312, lMax * 0.125)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (textureLod(uScene, vUv + dir * (1.0 / 3.0 - 0.5), 0.0).rgb +
                  textureLod(uScene, vUv + dir * (2.0 / 3.0 - 0.5), 0.0).rgb);
  vec3 b = a * 0.5 + 0.25 * (textureLod(uScene, vUv - dir * 0.5, 0.0).rgb +
                             textureLod(uScene, vUv + dir * 0.5, 0.0).rgb);
  float lB = luma(b);
  fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

#undef RL_FOG_GLSL

}  // namespace rl::shaders
