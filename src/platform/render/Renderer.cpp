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

template <class T>
void removeFrom(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}

// The lights whose range reaches the bounding sphere, nearest first, at most kLightsPerObject.
void pickLights(const std::vector<PointLightData>& lights, const Vec4& sphere, DrawItem& item) {
  std::array<float, kLightsPerObject> gaps{};
  int count = 0;
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const float gap = glm::distance(lights[i].position, Vec3(sphere)) - sphere.w;
    if (gap >= lights[i].range) continue;
    if (count == kLightsPerObject && gap >= gaps[kLightsPerObject - 1]) continue;
    // Full: the farthest one kept so far gives way.
    int at = count < kLightsPerObject ? count++ : kLightsPerObject - 1;
    for (; at > 0 && gaps[at - 1] > gap; --at) {
      gaps[at] = gaps[at - 1];
      item.lights[at] = item.lights[at - 1];
    }
    gaps[at] = gap;
    item.lights[at] = static_cast<uint8_t>(i);
  }
  item.lightCount = static_cast<uint8_t>(count);
}

}  // namespace

Renderer::Renderer(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<NullBackend>()) {}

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
  opening_ = Vec3(centre, std::max(radius, 0.0f));
}

void Renderer::drawLines(const std::vector<DebugLine>& lines) {
  lines_.insert(lines_.end(), lines.begin(), lines.end());
}

void Renderer::addTracer(const Vec3& from, const Vec3& to, const Vec4& color, float seconds) {
  tracers_.push_back({{from, to, color}, runtime_.time().time() + std::max(seconds, 0.0f)});
}

void Renderer::addCamera(Camera& c) {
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
    pass.pointLights.resize(kMaxPointLights);
  }
  pass.opening = opening_;

  auto planes = clipPlanes(pass.projection * pass.view);
  for (MeshRenderer* mr : meshRenderers_) {
    if (!mr->isActiveAndEnabled() || !mr->mesh || !mr->material || mr->mesh->indices().empty())
      continue;
    int layer = mr->gameObject().layer();
    Vec4 sphere = mr->worldBounds();
    float distance = glm::distance(Vec3(sphere), pass.position);
    if (!camera.drawsLayer(layer) || distance - sphere.w > camera.cullDistance(layer) ||
        sphereOutside(planes, sphere)) {
      ++stats_.culled;
      continue;
    }
    DrawItem item{mr->mesh.get(), mr->material.get(), mr->transform().localToWorldMatrix(), distance};
    item.castsShadow = mr->castsShadow;
    pickLights(pass.pointLights, sphere, item);
    (mr->material->isTransparent() ? pass.transparent : pass.opaque).push_back(item);
  }
  if (pass.hasSun && settings.shadows && (camera.clearFlags == ClearFlags::Sky || camera.clearFlags == ClearFlags::SolidColor))
    pickShadowCasters(camera, pass);
  std::sort(pass.opaque.begin(), pass.opaque.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::sort(pass.transparent.begin(), pass.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  stats_.drawn += static_cast<int>(pass.opaque.size() + pass.transparent.size());

  for (ParticleSystem* ps : particleSystems_) {
    if (!ps->isActiveAndEnabled() || !camera.drawsLayer(ps->gameObject().layer())) continue;
    for (const auto& p : ps->particles())
      pass.particles.push_back({ps->worldPosition(p), ps->sizeOf(p), ps->colorOf(p), ps->additive});
  }
  std::sort(pass.particles.begin(), pass.particles.end(), [&](const ParticleQuad& a, const ParticleQuad& b) {
    return glm::dot(a.center - pass.position, pass.forward) > glm::dot(b.center - pass.position, pass.forward);
  });
  stats_.particles += static_cast<int>(pass.particles.size());
}

void Renderer::pickShadowCasters(const Camera& camera, CameraPass& pass) {
  pass.shadow = fitSunShadow(pass.projection * pass.view, pass.nearClip, pass.farClip, settings.shadowDistance,
                             pass.sunDirection, settings.shadowCasterReach, settings.shadowMapSize);
  // Lit, solid things inside the map's box; what glows or lets light through throws none.
  for (MeshRenderer* mr : meshRenderers_) {
    if (!mr->castsShadow || !mr->isActiveAndEnabled() || !mr->mesh || !mr->material ||
        mr->material->isTransparent() || mr->material->unlit || mr->mesh->indices().empty() ||
        !camera.drawsLayer(mr->gameObject().layer()))
      continue;
    if (sphereOutside(pass.shadow->planes, mr->worldBounds())) continue;
    pass.shadowCasters.push_back({mr->mesh.get(), mr->material.get(), mr->transform().localToWorldMatrix(), 0.0f});
  }
  stats_.shadowCasters += static_cast<int>(pass.shadowCasters.size());
}

void Renderer::render() {
  stats_ = RenderStats{};
  stats_.frames = ++frameCount_;
  double now = runtime_.time().time();
  std::erase_if(tracers_, [now](const Tracer& t) { return t.until < now; });
  std::vector<DebugLine> lines = std::move(lines_);
  lines_.clear();
  for (const Tracer& t : tracers_) lines.push_back(t.line);
  stats_.lines = static_cast<int>(lines.size());

  std::vector<Camera*> order;
  if (passesWithoutPixels_ || backend_->drawsPixels())
    for (Camera* c : cameras_)
      if (c->isActiveAndEnabled()) order.push_back(c);
  std::stable_sort(order.begin(), order.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  backend_->beginFrame(std::max(Screen::width, 1), std::max(Screen::height, 1));
  for (Camera* c : order) {
    CameraPass pass;
    buildPass(*c, pass);
    backend_->drawPass(pass, settings, lines);
    ++stats_.cameras;
  }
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
