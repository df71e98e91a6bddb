/*
 * Turns the registered components into per-camera passes and hands them to the backend. Components
 * register as bare pointers; once a frame render() retires old tracers, takes the queued lines,
 * orders the cameras by depth and, for each, has buildPass() fill a fresh CameraPass that the
 * backend draws. Within a pass the lights come first, because the draw items refer to them by
 * index, then meshes, shadow casters and particles. Lines and the circular opening last for one
 * render(), while tracers stay until their game time is over.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GlBackend.h"
#include "platform/render/ImageWriter.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Window.h"

#include <algorithm>

namespace rl {
namespace {

// Point lights a camera considers; each object is lit by the nearest few of them that reach it.
constexpr std::size_t kMaxPointLights = 64;

// Removing something that isn't registered does nothing. The order of the rest is kept, which
// matters: it decides between cameras of equal depth and which directional light becomes the sun.
template <class T>
void removeFrom(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}

// The lights whose range reaches the bounding sphere, nearest first, at most kLightsPerObject.
void pickLights(const std::vector<PointLightData>& lights, const Vec4& sphere, DrawItem& item) {
  std::array<float, kLightsPerObject> gaps{};
  int count = 0;
  for (std::size_t i = 0; i < lights.size(); ++i) {
    // Measured to the sphere's surface, so it is negative when the light is inside the sphere.
    const float gap = glm::distance(lights[i].position, Vec3(sphere)) - sphere.w;
    if (gap >= lights[i].range) continue;
    if (count == kLightsPerObject && gap >= gaps[kLightsPerObject - 1]) continue;
    // Full: the farthest one kept so far gives way.
    int at = count < kLightsPerObject ? count++ : kLightsPerObject - 1;
    // Insertion into a list sorted by gap. With 1, 2, 3, 5 kept and 2.5 arriving, 3 moves over the
    // 5 and 2.5 takes its place: 1, 2, 2.5, 3.
    for (; at > 0 && gaps[at - 1] > gap; --at) {
      gaps[at] = gaps[at - 1];
      item.lights[at] = item.lights[at - 1];
    }
    gaps[at] = gap;
    // The index fits a byte because buildPass cuts the list to kMaxPointLights before any object
    // picks from it.
    item.lights[at] = static_cast<uint8_t>(i);
  }
  // Sections reuse one DrawItem, so the count is written even when it is zero; entries past it may
  // be left over from the section before.
  item.lightCount = static_cast<uint8_t>(count);
}

// What a distance looks like in this view against a plain 60 degree one: through a
// scope's narrow view far things look near and keep their detail.
float detailDistanceScale(const Mat4& projection) {
  // This element feeds depth into clip w: zero in an orthographic projection, where distance
  // doesn't change apparent size.
  const bool perspective = projection[2][3] != 0.0f;
  // 1.732 is the cotangent of 30 degrees, and projection[1][1] that of half the vertical angle. A
  // 20 degree view has 5.67 there, so the scale is about 0.31 and something 100 away counts as 31.
  return perspective ? 1.7320508f / std::max(projection[1][1], 1e-3f) : 1.0f;
}

// A section's bounding sphere in the world.
Vec4 sectionSphere(const Mat4& model, const MeshSection& section) {
  // The largest axis scale keeps the sphere around the section when the scaling is uneven. A 2 x 2
  // x 1 box has a diagonal of 3, so a radius of 1.5, or 3 with its longest axis doubled.
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  const Vec3 centre = Vec3(model * Vec4((section.boundsMin + section.boundsMax) * 0.5f, 1.0f));
  return Vec4(centre, glm::length(section.boundsMax - section.boundsMin) * 0.5f * scale);
}

}  // namespace

// A backend is held from here on, and attaching or detaching only swaps it, so the other methods
// call it without a null check.
Renderer::Renderer(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<NullBackend>()) {}

// Defined here because the header only forward declares RenderBackend, and unique_ptr needs the
// full type to delete it.
Renderer::~Renderer() = default;

bool Renderer::attachWindow(Window& window) {
  auto gl = GlBackend::create(window);
  if (!gl) return false;
  backend_ = std::move(gl);
  return true;
}

void Renderer::detachWindow() { backend_ = std::make_unique<NullBackend>(); }

bool Renderer::drawsPixels() const { return backend_->drawsPixels(); }

void Renderer::frameStart() { backend_->prepareInterface(); }

void Renderer::drawLine(const Vec3& from, const Vec3& to, const Vec4& color) {
  lines_.push_back({from, to, color});
}

void Renderer::limitViewToCircle(const Vec2& centre, float radius) {
  // Replaces any circle set earlier in the frame. A negative radius counts as zero, which still is
  // an opening and not the same as having none.
  opening_ = Vec3(centre, std::max(radius, 0.0f));
}

void Renderer::drawLines(const std::vector<DebugLine>& lines) {
  lines_.insert(lines_.end(), lines.begin(), lines.end());
}

void Renderer::addTracer(const Vec3& from, const Vec3& to, const Vec4& color, float seconds) {
  // Stored as an end time on the game clock. With zero seconds the tracer still shows in a render
  // at that same time, as only those ending before now are dropped.
  tracers_.push_back({{from, to, color}, runtime_.time().time() + std::max(seconds, 0.0f)});
}

void Renderer::addCamera(Camera& c) {
  // Adding twice has no effect; a duplicate would have its camera drawn twice. The list doesn't
  // own the camera, so it must be removed before it is destroyed.
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void Renderer::removeCamera(Camera& c) { removeFrom(cameras_, c); }
void Renderer::addMeshRenderer(MeshRenderer& m) {
  if (std::find(meshRenderers_.begin(), meshRenderers_.end(), &m) == meshRenderers_.end())
    meshRenderers_.push_back(&m);
}
void Renderer::removeMeshRenderer(MeshRenderer& m) { removeFrom(meshRenderers_, m); }
void Renderer::addLight(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void Renderer::removeLight(Light& l) { removeFrom(lights_, l); }
void Renderer::addParticleSystem(ParticleSystem& p) {
  if (std::find(particleSystems_.begin(), particleSystems_.end(), &p) == particleSystems_.end())
    particleSystems_.push_back(&p);
}
void Renderer::removeParticleSystem(ParticleSystem& p) { removeFrom(particleSystems_, p); }

// Expects a newly constructed pass: the lists are appended to and hasSun is taken to start out
// false.
void Renderer::buildPass(const Camera& camera, CameraPass& pass) {
  const Transform& ct = camera.transform();
  pass.view = camera.viewMatrix();
  pass.projection = camera.projectionMatrix();
  pass.position = ct.position();
  pass.right = ct.right();
  pass.up = ct.up();
  pass.forward = ct.forward();
  pass.pixelRect = camera.pixelRect();
  pass.clearFlags = camera.clearFlags;
  pass.nearClip = camera.nearClip;
  pass.farClip = camera.farClip;
  pass.backgroundColor = camera.backgroundColor;

  for (Light* l : lights_) {
    if (!l->isActiveAndEnabled()) continue;
    if (l->type == LightType::Directional) {
      // The first enabled directional light in order of registration is the sun; later ones are
      // ignored.
      if (pass.hasSun) continue;
      pass.hasSun = true;
      pass.sunDirection = glm::normalize(l->direction());
      pass.sunColor = l->color * l->intensity;
    } else if (l->range > 0.0f) {
      pass.pointLights.push_back({l->transform().position(), l->range, l->color * l->intensity});
    }
  }
  if (pass.pointLights.size() > kMaxPointLights) {
    // Past this many, the ones nearest the camera light what it sees best.
    std::partial_sort(pass.pointLights.begin(), pass.pointLights.begin() + kMaxPointLights,
                      pass.pointLights.end(), [&](const PointLightData& a, const PointLightData& b) {
                        return glm::distance(a.position, pass.position) <
                               glm::distance(b.position, pass.position);
                      });
    // From here on the light list must not be reordered or shortened, since the items below store
    // indices into it.
    pass.pointLights.resize(kMaxPointLights);
  }
  pass.opening = opening_;

  auto planes = clipPlanes(pass.projection * pass.view);
  const float detailScale = detailDistanceScale(pass.projection);
  for (MeshRenderer* mr : meshRenderers_) {
    if (!mr->isActiveAndEnabled() || !mr->mesh || !mr->material || mr->mesh->indices().empty())
      continue;
    int layer = mr->gameObject().layer();
    Vec4 sphere = mr->worldBounds();
    float distance = glm::distance(Vec3(sphere), pass.position);
    const float reach = camera.cullDistance(layer);
    // Reach is compared with the near side of the sphere: at distance 110 with radius 15, an
    // object is kept for a reach of 100, as 95 is within it.
    if (!camera.drawsLayer(layer) || distance - sphere.w > reach || sphereOutside(planes, sphere)) {
      ++stats_.culled;
      continue;
    }
    const Mesh& mesh = *mr->mesh;
    const Mat4& model = mr->transform().localToWorldMatrix();
    auto& list = mr->material->isTransparent() ? pass.transparent : pass.opaque;
    DrawItem item{&mesh, mr->material.get(), model, distance};
    item.castsShadow = mr->castsShadow;
    if (mesh.sections().empty()) {
      item.indexCount = static_cast<uint32_t>(mesh.indices().size());
      pickLights(pass.pointLights, sphere, item);
      list.push_back(item);
      continue;
    }
    // A large mesh in sections: only the ones in view, the far ones coarser.
    const auto fine = static_cast<uint32_t>(mesh.indices().size());
    for (const MeshSection& section : mesh.sections()) {
      const Vec4 part = sectionSphere(model, section);
      const Vec3 centre(part);
      const float gap = glm::distance(centre, pass.position) - part.w;
      if (gap > reach || sphereOutside(planes, part)) {
        ++stats_.culled;
        continue;
      }
      // A section without coarse triangles stays fine at any distance.
      const bool coarse = section.coarseCount > 0 && gap * detailScale > mr->coarseBeyond;
      // Each section is sorted by its own distance, not by that of the whole mesh.
      item.distance = glm::distance(centre, pass.position);
      item.firstIndex = coarse ? fine + section.coarseFirst : section.first;
      item.indexCount = coarse ? section.coarseCount : section.count;
      pickLights(pass.pointLights, part, item);
      list.push_back(item);
    }
  }
  if (pass.hasSun && settings.shadows && (camera.clearFlags == ClearFlags::Sky || camera.clearFlags == ClearFlags::SolidColor))
    pickShadowCasters(camera, pass);
  // Sorting is free to move items, as their light indices point into pointLights and not into
  // these lists.
  std::sort(pass.opaque.begin(), pass.opaque.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::sort(pass.transparent.begin(), pass.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  stats_.drawn += static_cast<int>(pass.opaque.size() + pass.transparent.size());
  for (const auto* list : {&pass.opaque, &pass.transparent})
    for (const DrawItem& item : *list) stats_.triangles += item.indexCount / 3;

  for (ParticleSystem* ps : particleSystems_) {
    if (!ps->isActiveAndEnabled() || !camera.drawsLayer(ps->gameObject().layer())) continue;
    for (const auto& p : ps->particles())
      pass.particles.push_back({ps->worldPosition(p), ps->sizeOf(p), ps->colorOf(p), ps->additive});
  }
  std::sort(pass.particles.begin(), pass.particles.end(), [&](const ParticleQuad& a, const ParticleQuad& b) {
    // Ordered by depth along the view direction, not by straight distance as the meshes are.
    return glm::dot(a.center - pass.position, pass.forward) > glm::dot(b.center - pass.position, pass.forward);
  });
  stats_.particles += static_cast<int>(pass.particles.size());
}

// Needs the pass's matrices, clip distances, position and sun already filled in. Casters are
// tested against the map's box, not the camera's view, so something off screen can still throw a
// shadow into it.
void Renderer::pickShadowCasters(const Camera& camera, CameraPass& pass) {
  const float detailScale = detailDistanceScale(pass.projection);
  pass.shadow = fitSunShadow(pass.projection * pass.view, pass.nearClip, pass.farClip, settings.shadowDistance,
                             pass.sunDirection, settings.shadowCasterReach, settings.shadowMapSize);
  // Lit, solid things inside the map's box; what glows or lets light through throws none.
  for (MeshRenderer* mr : meshRenderers_) {
    if (!mr->castsShadow || !mr->isActiveAndEnabled() || !mr->mesh || !mr->material ||
        mr->material->isTransparent() || mr->material->unlit || mr->mesh->indices().empty() ||
        !camera.drawsLayer(mr->gameObject().layer()))
      continue;
    if (sphereOutside(pass.shadow->planes, mr->worldBounds())) continue;
    const Mesh& mesh = *mr->mesh;
    const Mat4& model = mr->transform().localToWorldMatrix();
    DrawItem caster{&mesh, mr->material.get(), model, 0.0f};
    caster.indexCount = static_cast<uint32_t>(mesh.indices().size());
    if (mesh.sections().empty()) {
      pass.shadowCasters.push_back(caster);
      continue;
    }
    const auto fine = static_cast<uint32_t>(mesh.indices().size());
    for (const MeshSection& section : mesh.sections()) {
      const Vec4 part = sectionSphere(model, section);
      if (sphereOutside(pass.shadow->planes, part)) continue;
      // The same test as in buildPass, measured from the camera and not the sun, so a section
      // casts with the triangles it is shown with.
      const bool coarse = section.coarseCount > 0 &&
                          (glm::distance(Vec3(part), pass.position) - part.w) * detailScale > mr->coarseBeyond;
      caster.firstIndex = coarse ? fine + section.coarseFirst : section.first;
      caster.indexCount = coarse ? section.coarseCount : section.count;
      pass.shadowCasters.push_back(caster);
    }
  }
  stats_.shadowCasters += static_cast<int>(pass.shadowCasters.size());
  for (const DrawItem& item : pass.shadowCasters) stats_.shadowTriangles += item.indexCount / 3;
}

void Renderer::render() {
  stats_ = RenderStats{};
  stats_.frames = ++frameCount_;
  double now = runtime_.time().time();
  std::erase_if(tracers_, [now](const Tracer& t) { return t.until < now; });
  std::vector<DebugLine> lines = std::move(lines_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly for the next
  // frame's lines.
  lines_.clear();
  for (const Tracer& t : tracers_) lines.push_back(t.line);
  stats_.lines = static_cast<int>(lines.size());

  std::vector<Camera*> order;
  // Otherwise the order stays empty and no pass is built, but the backend still gets its begin and
  // end calls.
  if (passesWithoutPixels_ || backend_->drawsPixels())
    for (Camera* c : cameras_)
      if (c->isActiveAndEnabled()) order.push_back(c);
  // Stable, so cameras of equal depth draw in the order they were registered.
  std::stable_sort(order.begin(), order.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  backend_->beginFrame(std::max(Screen::width, 1), std::max(Screen::height, 1));
  for (Camera* c : order) {
    CameraPass pass;
    buildPass(*c, pass);
    backend_->drawPass(pass, settings, lines);
    ++stats_.cameras;
  }
  // Cleared only after the last camera, so that all of this frame's passes share the circle.
  opening_.reset();
  backend_->finishWorld(settings);
  backend_->drawInterface();
  backend_->endFrame();
}

bool Renderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  return backend_->readPixels(width, height, rgba);
}

bool Renderer::saveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!backend_->readPixels(w, h, rgba)) {
    log::error("render: no frame to save to '{}' (nothing is drawn without a window)", path);
    return false;
  }
  return writePng(path, w, h, rgba);
}

}  // namespace rl
