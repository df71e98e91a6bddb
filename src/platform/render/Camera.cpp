/*
 * Keeps the camera registered with the Renderer while enabled, and converts between world space
 * and screen pixels. The conversions share pixelRect and the view-projection matrix, both worked
 * out on each call from the public fields, the transform and the Screen size, so nothing needs
 * refreshing after a change.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace rl {

void Camera::OnEnable() {
  runtime().system<Renderer>().addCamera(*this);
  registered_ = true;
}

void Camera::OnDisable() {
  // OnDestroy also lands here, so the flag turns the second call into a no-op.
  if (!registered_) return;
  if (auto* r = runtime().findSystem<Renderer>()) r->removeCamera(*this);
  registered_ = false;
}

void Camera::OnDestroy() { OnDisable(); }

Camera* Camera::main() {
  if (!Runtime::exists()) return nullptr;
  auto* renderer = Runtime::current().findSystem<Renderer>();
  if (!renderer) return nullptr;
  for (Camera* c : renderer->cameras())
    if (c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
  return nullptr;
}

Vec4 Camera::pixelRect() const {
  auto w = static_cast<float>(std::max(Screen::width, 1));
  auto h = static_cast<float>(std::max(Screen::height, 1));
  Vec4 v = glm::clamp(viewport, Vec4(0.0f), Vec4(1.0f));
  // At least one pixel each way, so aspect and the pixel conversions never divide by zero.
  return {v.x * w, v.y * h, std::max(v.z * w, 1.0f), std::max(v.w * h, 1.0f)};
}

float Camera::aspect() const {
  Vec4 r = pixelRect();
  return r.z / r.w;
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so scaling the object doesn't distort the view.
  Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
  float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  float n = std::max(nearClip, 1e-4f);
  // Far stays beyond near; equal planes would divide by zero in the projection.
  float f = std::max(farClip, n * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect(), n, f);
}

Camera::Ray Camera::screenPointToRay(const Vec2& pixel) const {
  Vec4 r = pixelRect();
  float x = (pixel.x - r.x) / r.z * 2.0f - 1.0f;
  // Pixel y runs down, clip y up: row 150 of 600 gives 0.5.
  float y = 1.0f - (pixel.y - r.y) / r.w * 2.0f;
  Mat4 inv = glm::inverse(viewProjectionMatrix());
  Vec4 nearPoint = inv * Vec4(x, y, -1.0f, 1.0f);
  Vec4 farPoint = inv * Vec4(x, y, 1.0f, 1.0f);
  Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
  return {a, glm::normalize(b - a)};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.0f);
  float ahead = glm::dot(world - transform().position(), transform().forward());
  Vec4 r = pixelRect();
  // In the camera's own plane w is near zero and can't divide, so the viewport centre stands in.
  if (std::abs(clip.w) < 1e-8f) return {r.x + r.z * 0.5f, r.y + r.w * 0.5f, ahead};
  Vec3 ndc = Vec3(clip) / clip.w;
  return {r.x + (ndc.x + 1.0f) * 0.5f * r.z, r.y + (1.0f - ndc.y) * 0.5f * r.w, ahead};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  Ray ray = screenPointToRay(Vec2(screen));
  // The ray leaves the near plane; walk it until it is `z` units in front of the camera.
  float along = glm::dot(ray.direction, transform().forward());
  Vec3 eye = transform().position();
  float startAhead = glm::dot(ray.origin - eye, transform().forward());
  // z is measured along forward, not along the ray: from 0.3 to 10 at a cosine of 0.97, t is 10.
  float t = along > 1e-6f ? (screen.z - startAhead) / along : 0.0f;
  return ray.at(t);
}

float Camera::cullDistance(int layer) const {
  if (layer < 0 || layer >= 32) return farClip;
  float d = layerCullDistances[layer];
  // A layer can only shorten the range: 2000 with a far clip of 1000 gives 1000.
  return d > 0.0f ? std::min(d, farClip) : farClip;
}

}  // namespace rl
