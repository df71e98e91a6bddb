/*
 * Renders each frame into an offscreen target and copies it to the window at the end. A frame runs
 * beginFrame, one drawPass per camera, an optional finishWorld, drawInterface, then endFrame;
 * output_ carries the framebuffer holding the current image from step to step. Within a pass the
 * order is shadow map, clear, opaque items, sky, transparent items, particles, lines, and the
 * steps rely on the GL state the previous ones leave. Meshes and textures keep their own GL
 * handles, which are created and refreshed on first use by comparing version numbers and the
 * context generation.
 */
#include "platform/render/GlBackend.h"

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MipChain.h"
#include "platform/render/Window.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rl {
namespace {

// GL objects of one mesh, held by the mesh itself, so they can outlive the backend. The generation
// is captured at construction, and the destructor makes no GL call once that generation is no
// longer live: the names would then belong to nothing, or to an object of a newer context.
struct GlMesh final : GpuHandle {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t generation = gl::generation;
  ~GlMesh() override {
    if (!gl::isLive(generation)) return;
    gl::DeleteVertexArrays(1, &vao);
    gl::DeleteBuffers(1, &vbo);
    gl::DeleteBuffers(1, &ebo);
  }
};

// Same lifetime rule as GlMesh: the name is deleted only while the context that made it is live.
struct GlTexture final : GpuHandle {
  GLuint id = 0;
  uint64_t generation = gl::generation;
  ~GlTexture() override {
    if (gl::isLive(generation)) gl::DeleteTextures(1, &id);
  }
};

// Vertex layout of the particle and line streams.
struct StreamVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};

// Sets blending and depth writes together, so one call replaces whatever the previous draw left.
// The additive flag matters only when blend is true. With source 0.8 at alpha 0.25 over 0.4,
// normal blending gives 0.2 + 0.3 = 0.5, while additive gives 0.2 + 0.4 = 0.6.
void stateFor(bool blend, bool additive, bool depthWrite) {
  if (blend) {
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  } else {
    gl::Disable(GL_BLEND);
  }
  gl::DepthMask(depthWrite ? GL_TRUE : GL_FALSE);
}

}  // namespace

std::unique_ptr<GlBackend> GlBackend::create(Window& window) {
  // Plain new, because the constructor is private and std::make_unique could not call it. When
  // init fails, the unique_ptr destroys the half-built backend, so the destructor has to cope with
  // names that are still zero.
  std::unique_ptr<GlBackend> backend(new GlBackend());
  if (!backend->init(window)) return nullptr;
  return backend;
}

bool GlBackend::init(Window& window) {
  window_ = &window;
  if (!gl::load()) return false;
  // A new context makes every earlier handle stale: bindMesh and bindTexture compare against this
  // number and rebuild handles that carry an older one. It comes after load so that a failed load
  // leaves the generation alone.
  ++gl::generation;
  gl::contextAlive = true;
  if (window.isGles()) {
    // GLES fragment shaders have no default float precision, so the header declares one. The
    // version directive must come first in a shader, which is why this string leads and further
    // defines are appended behind it.
    header_ = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    imguiGlsl_ = "#version 300 es";
  } else {
    header_ = "#version 330 core\n";
  }
  if (!lit_.init(header_) || !sky_.build("sky", header_, shaders::kSkyVertex, shaders::kSkyFragment) ||
      !line_.build("line", header_, shaders::kLineVertex, shaders::kLineFragment))
    return false;
  if (!shadow_.init(header_) || !smoothing_.init(header_)) return false;

  gl::GenVertexArrays(1, &emptyVao_);
  gl::GenVertexArrays(1, &dynamicVao_);
  gl::GenBuffers(1, &dynamicVbo_);
  // The vertex array records the attribute pointers along with the buffer bound at that moment, so
  // dynamicVbo_ must be bound before they are set. Later draws only refill that buffer. Location
  // 1, the normal in bindMesh, is left disabled because stream vertices have none.
  gl::BindVertexArray(dynamicVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<void*>(offsetof(StreamVertex, position)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<void*>(offsetof(StreamVertex, uv)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<void*>(offsetof(StreamVertex, color)));
  gl::BindVertexArray(0);
  log::info("render: OpenGL {} on {}", reinterpret_cast<const char*>(gl::GetString(GL_VERSION)),
            reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
  return true;
}

// ImGui's shutdown acts on the current context, so it runs only if this backend was started there.
// The GL objects are released while contextAlive still holds, and the flag is cleared last.
GlBackend::~GlBackend() {
  ImGuiContext* ctx = ImGui::GetCurrentContext();
  if (ctx && interfaceContexts_.count(ctx)) ImGui_ImplOpenGL3_Shutdown();
  if (!gl::contextAlive) return;
  target_.release();
  if (dynamicVbo_) gl::DeleteBuffers(1, &dynamicVbo_);
  if (dynamicVao_) gl::DeleteVertexArrays(1, &dynamicVao_);
  if (emptyVao_) gl::DeleteVertexArrays(1, &emptyVao_);
  for (GlProgram* p : {&sky_, &line_}) p->release();
  for (auto& p : particle_) p.reset();
  lit_.release();
  shadow_.release();
  smoothing_.release();
  // From here on, handles left in meshes and textures are dropped without GL calls.
  gl::contextAlive = false;
}

void GlBackend::resizeTarget(int width, int height) {
  width_ = width;
  height_ = height;
  target_.resize(width, height);
}

void GlBackend::beginFrame(int width, int height) {
  resizeTarget(width, height);
  // Points the output back at the raw target, since finishWorld may have switched it to the
  // smoothed image in the previous frame.
  output_ = target_.framebuffer();
  gl::BindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
  gl::Viewport(0, 0, width, height);
  // A clear obeys both the scissor and the depth mask, so either one left over from earlier
  // drawing would leave part of the target uncleared.
  gl::Disable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  // Whatever no camera covers stays black.
  gl::ClearColor(0, 0, 0, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

namespace {
// The result is both the FOG_MODE value compiled into the particle shader and the index into
// particle_ and particleFailed_, so it must stay within 0 to 3. Fog switched off gives 0 whatever
// the mode; any mode other than linear or exponential gives 3.
int fogModeOf(const RenderSettings& s) {
  return !s.fog ? 0 : s.fogMode == FogMode::Linear ? 1 : s.fogMode == FogMode::Exponential ? 2 : 3;
}
}  // namespace

// The program must already be in use, since glUniform calls write to the current one.
void GlBackend::setFog(GlProgram& program, const RenderSettings& s) {
  gl::Uniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(s.fogColor));
  Vec3 params(s.fogStart, s.fogEnd, s.fogDensity);
  gl::Uniform3fv(program.uniform("uFogParams"), 1, glm::value_ptr(params));
}

// Draws one camera's view into its rectangle of the target. It may run several times a frame, so
// it sets the state it needs at the start and ends with depth writes on, the scissor off and the
// full viewport restored.
void GlBackend::drawPass(const CameraPass& pass, const RenderSettings& settings,
                         const std::vector<DebugLine>& lines) {
  // With nothing to cast a shadow the map is not drawn, and the lit variants without shadows are
  // chosen instead.
  const bool shadowed = pass.shadow && !pass.shadowCasters.empty();
  if (shadowed) {
    shadow_.draw(pass, settings.shadowMapSize, [this](const DrawItem& item) {
      bindMesh(*item.mesh);
      drawRange(item);
    });
    gl::BindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
  }
  // GL counts viewport rows from the bottom.
  int x = static_cast<int>(pass.pixelRect.x), w = static_cast<int>(pass.pixelRect.z);
  int h = static_cast<int>(pass.pixelRect.w);
  // The rectangle is measured from the top. In a target 720 high, a rectangle at y 0 with height
  // 360 gives 720 - 0 - 360 = 360, the upper half in GL's terms.
  int y = height_ - static_cast<int>(pass.pixelRect.y) - h;
  gl::Viewport(x, y, w, h);
  // The viewport does not limit glClear, but the scissor does. Without it, clearing for one camera
  // would wipe the pictures of the others.
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(x, y, w, h);
  gl::DepthMask(GL_TRUE);
  Mat4 viewProj = pass.projection * pass.view;
  // Narrows the scissor before the clear, so pixels outside the square keep what earlier passes
  // drew there.
  if (pass.opening) scissorToOpening(pass);
  switch (pass.clearFlags) {
    case ClearFlags::Sky:
    // Sky clears only depth as well, because drawSky later fills every pixel of the pass that is
    // still at the far depth.
    case ClearFlags::DepthOnly:
      gl::Clear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::SolidColor:
      gl::ClearColor(pass.backgroundColor.r, pass.backgroundColor.g, pass.backgroundColor.b, 1.0f);
      gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::Nothing:
      break;
  }
  // Has to follow the clear, which would erase the depth values the mask writes, and precede the
  // state below, because the mask leaves the depth function at GL_ALWAYS and culling off.
  if (pass.opening) maskOutsideOpening(pass);

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen

  // What every lit variant this pass draws with is given when it first draws.
  ++passStamp_;
  passFeatures_ = LitFeatures{};
  passFeatures_.fogMode = fogModeOf(settings);
  passFeatures_.shadowed = shadowed;
  passUniforms_.viewProj = viewProj;
  // Without a sun the colour is black, so it adds no light, while the direction stays a valid unit
  // vector for the shader.
  passUniforms_.sunDir = pass.hasSun ? pass.sunDirection : Vec3(0, -1, 0);
  passUniforms_.sunColor = pass.hasSun ? pass.sunColor : Vec3(0.0f);
  passUniforms_.fogParams = Vec3(settings.fogStart, settings.fogEnd, settings.fogDensity);
  if (shadowed) {
    // The shadow map stays on texture unit 1 for the whole pass. Unit 0 is made active again
    // below, so that bindTexture does not replace it.
    shadow_.bindForSampling(GL_TEXTURE1);
    passUniforms_.shadowViewProj = pass.shadow->viewProj;
    // Dividing by the depth range turns a world length into a fraction of the map's depth: 0.05
    // over a range of 100 gives 0.0005.
    passUniforms_.shadowBias = pass.shadow->texelWorld / pass.shadow->depthRange;
  }
  gl::ActiveTexture(GL_TEXTURE0);

  stateFor(false, false, true);
  drawItems(pass, settings, pass.opaque);
  // The sky after the opaque objects: it lies at the far plane, so the depth test leaves
  // it only the pixels nothing covers.
  if (pass.clearFlags == ClearFlags::Sky) {
    drawSky(pass, settings, viewProj);
    gl::Enable(GL_CULL_FACE);
  }
  // Transparent items still test against the opaque depth but do not write their own, so they
  // cannot hide one another. They blend in list order, so the list has to run from far to near.
  stateFor(true, false, false);
  drawItems(pass, settings, pass.transparent);
  gl::BindVertexArray(0);

  drawParticles(pass, settings, viewProj);
  drawLines(lines, viewProj);
  stateFor(false, false, true);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, width_, height_);
}

namespace {
// The opening's radius as drawn (a pixel past the mask's edge) and the half side of the square around it.
float openingRadius(const CameraPass& pass) { return pass.opening->z + 1.0f; }
float openingHalfSide(const CameraPass& pass) { return openingRadius(pass) + 1.0f; }
}  // namespace

// Rounds outwards, so partly covered pixels are kept, and flips to GL's bottom-up rows. In a full
// 1280 by 720 view with centre (640, 360) and opening z 99, the half side is 101: left 539, right
// 741, top 259, bottom 461, giving a scissor at (539, 259) of 202 by 202. An opening wholly
// outside the rectangle ends up with a size of 0, as a negative one is a GL error.
void GlBackend::scissorToOpening(const CameraPass& pass) {
  // Only the square around the circle (within the camera's rectangle) is drawn at all.
  const Vec4& r = pass.pixelRect;
  const Vec2 centre(pass.opening->x, pass.opening->y);
  const float half = openingHalfSide(pass);
  const float left = std::max(r.x, centre.x - half), right = std::min(r.x + r.z, centre.x + half);
  const float top = std::max(r.y, centre.y - half), bottom = std::min(r.y + r.w, centre.y + half);
  const int sx = static_cast<int>(std::floor(left)), sy = height_ - static_cast<int>(std::ceil(bottom));
  gl::Scissor(sx, sy, std::max(0, static_cast<int>(std::ceil(right)) - sx),
              std::max(0, height_ - static_cast<int>(std::floor(top)) - sy));
}

void GlBackend::maskOutsideOpening(const CameraPass& pass) {
  const Vec4& r = pass.pixelRect;
  // The conversion below divides by both sizes, and an empty rectangle shows nothing anyway.
  if (r.z <= 0.0f || r.w <= 0.0f) return;
  // The square's corners outside the circle get the nearest depth, so every later fragment
  // there fails the depth test before it is shaded.
  const Vec2 centre(pass.opening->x, pass.opening->y);
  const float radius = openingRadius(pass), half = openingHalfSide(pass);
  constexpr int kSegments = 96;
  // Maps target pixels to clip space within the camera's rectangle, with y turned upwards. For a
  // rectangle of 800 by 600 at the origin, pixel (800, 0) becomes (1, 1). The z of -1 is the near
  // plane, which is the nearest depth.
  const auto ndc = [&](Vec2 p) {
    return Vec3(2.0f * (p.x - r.x) / r.z - 1.0f, 1.0f - 2.0f * (p.y - r.y) / r.w, -1.0f);
  };
  std::vector<StreamVertex> verts;
  verts.reserve(kSegments * 6);
  // A reach of 0 gives the point on the circle. Otherwise the larger direction component is
  // stretched to equal reach: at 45 degrees with reach 101 the scale is 101 / 0.7071, about 142.8,
  // exactly the square's corner. As 96 segments divide by 8, a vertex falls on each corner and
  // none is cut off.
  const auto rim = [&](int i, float reach) {
    const float a = 6.2831853f * static_cast<float>(i) / kSegments;
    const Vec2 dir(std::cos(a), std::sin(a));
    // On the circle, or out along the same ray to the square's edge.
    const float scale = reach > 0.0f ? reach / std::max(std::abs(dir.x), std::abs(dir.y)) : radius;
    return StreamVertex{ndc(centre + dir * scale), {0, 0}, Vec4(0.0f)};
  };
  for (int i = 0; i < kSegments; ++i) {
    // Each segment is a quad between the circle and the square's edge, as two triangles. Together
    // they form a ring that leaves the circle itself untouched.
    StreamVertex a = rim(i, 0.0f), b = rim(i + 1, 0.0f), c = rim(i + 1, half), d = rim(i, half);
    verts.insert(verts.end(), {a, b, c, a, c, d});
  }
  line_.use();
  // The vertices are already in clip space, so the line program gets an identity matrix in place
  // of the camera's.
  const Mat4 identity(1.0f);
  gl::UniformMatrix4fv(line_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(identity));
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  // GL writes depth only while the depth test is enabled, so it is turned on with a function that
  // passes everything rather than turned off.
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_ALWAYS);
  gl::DepthMask(GL_TRUE);
  gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  gl::BindVertexArray(dynamicVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(StreamVertex)), verts.data(),
                 GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
  gl::BindVertexArray(0);
  // Must be restored here, or no later draw or clear would reach the colour buffer.
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// The material adds its texture and unlit flags to the pass's features to pick a variant.
// Pass-wide uniforms are uploaded once per variant and pass, tracked by passStamp_, because
// uniform values stay with their program when another is bound.
LitProgram& GlBackend::useLit(const CameraPass& pass, const RenderSettings& settings, const Material& material) {
  LitFeatures features = passFeatures_;
  features.textured = material.texture != nullptr;
  features.unlit = material.unlit;
  LitProgram& lit = lit_.get(features);
  if (&lit != boundLit_) {
    lit.program.use();
    boundLit_ = &lit;
  }
  if (lit.pass != passStamp_) {
    lit.pass = passStamp_;
    // Light indices refer to this pass's list, so an equal key from an earlier pass may mean other
    // lights. Resetting it forces the next lit item to upload.
    lit.lights = -1;
    const PassUniforms& u = passUniforms_;
    gl::UniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(u.viewProj));
    gl::Uniform3fv(lit.cameraPos, 1, glm::value_ptr(pass.position));
    gl::Uniform3fv(lit.sunDir, 1, glm::value_ptr(u.sunDir));
    gl::Uniform3fv(lit.sunColor, 1, glm::value_ptr(u.sunColor));
    gl::Uniform3fv(lit.ambient, 1, glm::value_ptr(settings.ambientColor));
    gl::Uniform3fv(lit.fogColor, 1, glm::value_ptr(settings.fogColor));
    gl::Uniform3fv(lit.fogParams, 1, glm::value_ptr(u.fogParams));
    if (features.shadowed) {
      gl::UniformMatrix4fv(lit.shadowViewProj, 1, GL_FALSE, glm::value_ptr(u.shadowViewProj));
      gl::Uniform1f(lit.shadowBias, u.shadowBias);
    }
  }
  return lit;
}

void GlBackend::bindLights(LitProgram& lit, const CameraPass& pass, const DrawItem& item) {
  // Objects side by side often share their lights: upload only when the set changes.
  int key = item.lightCount;
  // Folds the count and the ordered indices into one number. Lights 3 and 5 start from 2, then 2 *
  // 67 + 4 = 138, then 138 * 67 + 6 = 9252. The order counts: the same lights listed the other way
  // round are uploaded again.
  for (int i = 0; i < item.lightCount; ++i) key = key * 67 + item.lights[i] + 1;
  if (key == lit.lights) return;
  lit.lights = key;
  Vec4 posRange[kLightsPerObject];
  Vec3 colors[kLightsPerObject];
  for (int i = 0; i < item.lightCount; ++i) {
    const PointLightData& l = pass.pointLights[item.lights[i]];
    posRange[i] = Vec4(l.position, l.range);
    colors[i] = l.color;
  }
  gl::Uniform1i(lit.pointCount, item.lightCount);
  if (item.lightCount) {
    gl::Uniform4fv(lit.pointPosRange, item.lightCount, glm::value_ptr(posRange[0]));
    gl::Uniform3fv(lit.pointColor, item.lightCount, glm::value_ptr(colors[0]));
  }
}

void GlBackend::drawItems(const CameraPass& pass, const RenderSettings& settings, const std::vector<DrawItem>& items) {
  boundLit_ = nullptr;  // other programs drew since
  for (const DrawItem& item : items) {
    LitProgram& lit = useLit(pass, settings, *item.material);
    bindMesh(*item.mesh);
    if (item.material->texture) bindTexture(*item.material->texture);
    if (!item.material->unlit) {
      bindLights(lit, pass, item);
      // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1,
      // 1) turns into (0.5, 1, 1) for normals. It needs an invertible model matrix, and unlit
      // items skip the cost.
      glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
      gl::UniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    gl::UniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(item.model));
    Vec4 color = item.material->finalColor();
    gl::Uniform4fv(lit.color, 1, glm::value_ptr(color));
    drawRange(item);
  }
}

void GlBackend::drawRange(const DrawItem& item) {
  // With an index buffer bound, the pointer argument is a byte offset into it: firstIndex 300
  // becomes 1200. The cast comes before the multiplication so that the product is computed at
  // pointer width.
  gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(item.firstIndex) * sizeof(uint32_t)));
}

// Leaves the mesh's vertex array bound, uploading first if needed. The shadow pass uses it too, so
// a mesh may reach the GPU there before any lit draw.
void GlBackend::bindMesh(const Mesh& mesh) {
  auto& handle = mesh.gpu();
  if (handle && static_cast<GlMesh*>(handle.get())->generation != gl::generation) handle.reset();
  if (!handle) {
    auto created = std::make_unique<GlMesh>();
    gl::GenVertexArrays(1, &created->vao);
    gl::GenBuffers(1, &created->vbo);
    gl::GenBuffers(1, &created->ebo);
    // Marks the buffers as never filled. This relies on a drawable mesh having a version other
    // than 0, since equal versions skip the upload below.
    created->version = 0;
    handle = std::move(created);
  }
  auto* gpu = static_cast<GlMesh*>(handle.get());
  gl::BindVertexArray(gpu->vao);
  if (gpu->version == mesh.version()) return;
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
  // The coarse triangles of the sections follow the mesh's own in one index buffer.
  const std::vector<uint32_t>& fine = mesh.indices();
  const std::vector<uint32_t>& coarse = mesh.coarseIndices();
  // The index buffer binding is part of the vertex array, so it must happen while that array is
  // bound. With 600 fine and 150 coarse indices the buffer takes 3000 bytes and the coarse ones
  // start at byte 2400, so a range with firstIndex 600 draws them.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ebo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>((fine.size() + coarse.size()) * sizeof(uint32_t)),
                 nullptr, GL_STATIC_DRAW);
  gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(fine.size() * sizeof(uint32_t)), fine.data());
  if (!coarse.empty())
    gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(fine.size() * sizeof(uint32_t)),
                      static_cast<GLsizeiptr>(coarse.size() * sizeof(uint32_t)), coarse.data());
  const GLsizei stride = sizeof(Vertex);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  gpu->version = mesh.version();
}

// Binds to whichever texture unit is active. Wrapping and filtering are set only together with an
// upload, so a change to repeat or smooth reaches GL only when the version changes too.
void GlBackend::bindTexture(const Texture& texture) {
  auto& handle = texture.gpu();
  if (handle && static_cast<GlTexture*>(handle.get())->generation != gl::generation) handle.reset();
  if (!handle) {
    auto created = std::make_unique<GlTexture>();
    gl::GenTextures(1, &created->id);
    created->version = 0;
    handle = std::move(created);
  }
  auto* gpu = static_cast<GlTexture*>(handle.get());
  gl::BindTexture(GL_TEXTURE_2D, gpu->id);
  if (gpu->version == texture.version()) return;
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
  GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (texture.smooth) {
    uploadMipChain(texture);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps, and a texture without them would be
    // incomplete, so the filter has to be set even for the plain case.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  gpu->version = texture.version();
}

void GlBackend::uploadMipChain(const Texture& texture) {
  // Averaged here rather than by glGenerateMipmap: a software driver compiles a shader for
  // that on first use, which is most of what the first frame's pictures cost.
  int level = 0;
  // Level 0 is already uploaded, so the counter is raised before each use. GL needs the chain down
  // to 1 by 1: for an 8 by 4 texture that is 4 by 2, 2 by 1 and 1 by 1 as levels 1 to 3.
  for (const MipLevel& mip : buildMipChain(texture.width(), texture.height(), texture.pixels()))
    gl::TexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   mip.rgba.data());
}

void GlBackend::drawSky(const CameraPass& pass, const RenderSettings& s, const Mat4& viewProj) {
  sky_.use();
  Mat4 inv = glm::inverse(viewProj);
  gl::UniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  gl::Uniform3fv(sky_.uniform("uCameraPos"), 1, glm::value_ptr(pass.position));
  gl::Uniform3fv(sky_.uniform("uZenith"), 1, glm::value_ptr(s.skyZenith));
  gl::Uniform3fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(s.skyHorizon));
  gl::Uniform3fv(sky_.uniform("uGround"), 1, glm::value_ptr(s.skyGround));
  Vec3 sunDir = pass.hasSun ? pass.sunDirection : Vec3(0, -1, 0);
  Vec3 sunColor = pass.hasSun ? pass.sunColor : Vec3(0.0f);
  gl::Uniform3fv(sky_.uniform("uSunDir"), 1, glm::value_ptr(sunDir));
  gl::Uniform3fv(sky_.uniform("uSunColor"), 1, glm::value_ptr(sunColor));
  gl::Enable(GL_DEPTH_TEST);
  // The cleared depth equals the far plane the sky lies on, so a strict less-than test would
  // reject the sky everywhere.
  gl::DepthFunc(GL_LEQUAL);
  gl::Disable(GL_CULL_FACE);
  stateFor(false, false, false);
  // The three vertices carry no attributes, but a core profile still requires some vertex array to
  // be bound for a draw.
  gl::BindVertexArray(emptyVao_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  gl::BindVertexArray(0);
  gl::DepthMask(GL_TRUE);
}

void GlBackend::drawParticles(const CameraPass& pass, const RenderSettings& settings,
                              const Mat4& viewProj) {
  if (pass.particles.empty()) return;
  // One program for each kind of fog, built when first needed.
  const int mode = fogModeOf(settings);
  auto& particle = particle_[mode];
  if (!particle && !particleFailed_[mode]) {
    particle = std::make_unique<GlProgram>();
    const std::string defines = "#define FOG_MODE " + std::to_string(mode) + "\n";
    if (!particle->build("particle", header_ + defines, shaders::kParticleVertex, shaders::kParticleFragment)) {
      particle.reset();
      // Remembering the failure keeps the build from being tried again on every later pass.
      particleFailed_[mode] = true;  // logged by the build; particles are left out
    }
  }
  if (!particle) return;
  GlProgram& program = *particle;
  program.use();
  gl::UniformMatrix4fv(program.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  gl::Uniform3fv(program.uniform("uCameraPos"), 1, glm::value_ptr(pass.position));
  setFog(program, settings);
  gl::Disable(GL_CULL_FACE);
  gl::BindVertexArray(dynamicVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  // Alpha-blended puffs first (sorted back to front), glowing ones over them.
  for (int additive = 0; additive < 2; ++additive) {
    std::vector<StreamVertex> verts;
    for (const ParticleQuad& q : pass.particles) {
      if (q.additive != (additive == 1)) continue;
      // Half the size along each camera axis, so the quad faces the camera. A size of 2 puts the
      // corners 1 to either side of the centre, and it is split into two triangles.
      Vec3 r = pass.right * (q.size * 0.5f), u = pass.up * (q.size * 0.5f);
      StreamVertex a{q.center - r - u, {0, 0}, q.color}, b{q.center + r - u, {1, 0}, q.color};
      StreamVertex c{q.center + r + u, {1, 1}, q.color}, d{q.center - r + u, {0, 1}, q.color};
      verts.insert(verts.end(), {a, b, c, a, c, d});
    }
    if (verts.empty()) continue;
    gl::Uniform1i(program.uniform("uAdditive"), additive);
    stateFor(true, additive == 1, false);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(StreamVertex)),
                   verts.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
  }
  gl::BindVertexArray(0);
  gl::Enable(GL_CULL_FACE);
}

// Runs once for every pass, so each camera shows the same lines. The depth test is still on from
// drawPass, so nearer opaque surfaces hide them.
void GlBackend::drawLines(const std::vector<DebugLine>& lines, const Mat4& viewProj) {
  if (lines.empty()) return;
  std::vector<StreamVertex> verts;
  verts.reserve(lines.size() * 2);
  for (const DebugLine& l : lines) {
    verts.push_back({l.from, {0, 0}, l.color});
    verts.push_back({l.to, {0, 0}, l.color});
  }
  line_.use();
  gl::UniformMatrix4fv(line_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  stateFor(true, false, false);
  gl::BindVertexArray(dynamicVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(StreamVertex)),
                 verts.data(), GL_STREAM_DRAW);
  gl::DrawArrays(GL_LINES, 0, static_cast<GLsizei>(verts.size()));
  gl::BindVertexArray(0);
}

// ImGui stores its renderer in the current context. An empty slot means this backend may start
// there, while a filled one is accepted only if the context is in interfaceContexts_. False means
// the interface cannot be drawn now.
bool GlBackend::readyInterface() {
  ImGuiContext* ctx = ImGui::GetCurrentContext();
  if (!ctx) return false;
  ImGuiIO& io = ImGui::GetIO();
  const bool starting = !io.BackendRendererUserData;
  if (starting) {
    if (!ImGui_ImplOpenGL3_Init(imguiGlsl_)) {
      log::error("render: the interface's GL backend does not start");
      return false;
    }
    interfaceContexts_.insert(ctx);
  }
  if (!interfaceContexts_.count(ctx)) return false;  // another renderer owns it
  ImGui_ImplOpenGL3_NewFrame();  // creates the shaders and font texture on first use
  if (starting) uploadedFontPixels_ = io.Fonts->TexPixelsRGBA32;  // just uploaded, once
  // The interface may rebuild its font atlas (new font files, new sizes): upload it again.
  if (io.Fonts->TexPixelsRGBA32 != uploadedFontPixels_) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    uploadedFontPixels_ = io.Fonts->TexPixelsRGBA32;
  }
  return true;
}

// The result can be ignored, because drawInterface asks again and draws nothing on failure.
void GlBackend::prepareInterface() { readyInterface(); }

// Must come after the last drawPass, which draws into target_, and before drawInterface, so the
// interface goes on top of the smoothed image and is not smoothed itself. Otherwise output_ stays
// on the raw target.
void GlBackend::finishWorld(const RenderSettings& settings) {
  if (!settings.antiAliasing || !target_.framebuffer()) return;
  smoothing_.apply(target_.texture(), width_, height_, emptyVao_);
  output_ = smoothing_.framebuffer();
  gl::Viewport(0, 0, width_, height_);
}

// Needs ImGui::Render to have run for this frame. It overwrites the texture ids in the draw data,
// so it may run only once per render: a second run would take a GL name for a Texture pointer.
void GlBackend::drawInterface() {
  if (!ImGui::GetCurrentContext()) return;
  ImDrawData* data = ImGui::GetDrawData();
  if (!data || !data->Valid) return;
  if (!readyInterface()) return;
  // Pictures on the interface carry their Texture (Texture::interfaceId); everything else
  // is drawn from the font atlas. Upload each picture and hand the GL name to the backend.
  const ImTextureID fontAtlas = ImGui::GetIO().Fonts->TexID;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    for (ImDrawCmd& cmd : data->CmdLists[n]->CmdBuffer) {
      // Callbacks carry no picture, and the font atlas id is already a GL name, so neither may be
      // cast to a Texture.
      if (cmd.UserCallback || cmd.TextureId == fontAtlas || !cmd.TextureId) continue;
      const Texture& picture = *static_cast<const Texture*>(cmd.TextureId);
      bindTexture(picture);
      cmd.TextureId = reinterpret_cast<ImTextureID>(
          static_cast<intptr_t>(static_cast<GlTexture*>(picture.gpu().get())->id));
    }
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, output_);
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

// Scales the image to the window's drawable size, for example 1280 by 720 up to 2560 by 1440.
// Blits obey the scissor, so it is turned off first. Swapping the window's buffers is not done
// here.
void GlBackend::endFrame() {
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, output_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  int w = window_->drawableWidth(), h = window_->drawableHeight();
  gl::Disable(GL_SCISSOR_TEST);
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the image output_ holds, with the interface if that has been drawn. On false the
// arguments are left untouched. A 640 by 480 image fills 1228800 bytes.
bool GlBackend::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  if (!target_.framebuffer() || width_ <= 0 || height_ <= 0) return false;
  width = width_;
  height = height_;
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  // Framebuffer 0 is the window's own, so a zero output_ falls back to the offscreen target.
  gl::BindFramebuffer(GL_FRAMEBUFFER, output_ ? output_ : target_.framebuffer());
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads bottom row first; images want the top first.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 and rows 1 and
  // 3 change places, and row 2 stays where it is.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row,
                     rgba.begin() + (height - 1 - y) * row);
  return true;
}

}  // namespace rl
