/*
 * Shows where hits came from as arcs of pips on a ring around the centre of the screen.
 * registerHit stores the world position of the source and builds an arc for it; Update ages each
 * hit, fades its arc and places it again from the current view. The list runs from oldest to
 * newest, and each entry refers to its arc through a reference that may have gone empty. Disabling
 * the component removes the hits and their arcs.
 */
#include "platform/fx/DamageIndicator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rl {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void DamageIndicator::Awake() {
  // Fill the HUD parent so the ring is centred on the screen.
  auto* rect = getComponent<RectTransform>();
  if (!rect) {
    rect = &gameObject().addComponent<RectTransform>();
    rect->stretch();
  }
}

Camera* DamageIndicator::view() const {
  // A camera set on the indicator wins over the main one; the result can still be null.
  if (Camera* camera = viewCamera.get()) return camera;
  return Camera::main();
}

float DamageIndicator::bearingTo(const Vec3& source) const {
  Camera* camera = view();
  if (!camera) return 0.0f;
  const Transform& eye = camera->transform();
  Vec3 toSource = source - eye.position();
  // Height is dropped, so a shooter on a roof has the same bearing as one on the ground below.
  toSource.y = 0.0f;
  // A source straight above, below or at the eye has no horizontal direction and counts as ahead.
  if (glm::dot(toSource, toSource) < 1e-8f) return 0.0f;
  float yaw = eye.eulerAngles().y * kDegToRad;
  // Only the yaw is used, so looking up or down doesn't shift the bearing. At yaw 0 forward is +z
  // and right is +x, so a source at +x has bearing 90.
  Vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
  Vec3 right{forward.z, 0.0f, -forward.x};
  float bearing = std::atan2(glm::dot(toSource, right), glm::dot(toSource, forward)) / kDegToRad;
  // Straight behind can come out as either sign; folding it keeps the range above -180 and up to
  // 180.
  return bearing <= -180.0f ? 180.0f : bearing;
}

Vec2 DamageIndicator::ringPoint(float bearingDegrees) const {
  float a = bearingDegrees * kDegToRad;
  // Bearing 0 gives (0, -radius) and bearing 90 gives (radius, 0).
  return {std::sin(a) * radius, -std::cos(a) * radius};
}

void DamageIndicator::registerHit(const Vec3& sourceWorldPosition) {
  if (!finite(sourceWorldPosition)) {
    log::warn("DamageIndicator: hit from a non-finite position ignored");
    return;
  }
  // A hidden HUD (the player is dead, a cutscene) shows nothing now and nothing stale later.
  if (!isActiveAndEnabled()) return;
  if (!view()) log::warn("DamageIndicator: no camera to take the direction from; showing the hit ahead");
  int limit = std::max(1, maxShown);
  // Makes room before adding, dropping the oldest hits first. A limit of zero or less still shows
  // one.
  while (static_cast<int>(hits_.size()) >= limit) {
    if (GameObject* old = hits_.front().arc.get()) runtime().destroy(*old);
    hits_.erase(hits_.begin());
  }
  Hit hit;
  hit.source = sourceWorldPosition;
  hit.arc = makeArc();
  // The new pips have no place or size yet; this sets them without waiting for the next Update.
  placeArc(hit);
  hits_.push_back(hit);
}

GameObject* DamageIndicator::makeArc() {
  GameObject& arc = runtime().createObject("DamageArc", &transform());
  arc.addComponent<RectTransform>().stretch();
  int pips = std::max(1, pipCount);
  for (int i = 0; i < pips; ++i) {
    GameObject& pip = runtime().createObject("Pip" + std::to_string(i), &arc.transform());
    pip.addComponent<RectTransform>();
    auto& image = pip.addComponent<Image>();
    image.raycastTarget = false;
    image.color = color;
    image.sprite = pipSprite;
    image.shape = pipShape;
  }
  // The tip: one pip nearer the centre marks the arc as an arrow towards the shooter.
  GameObject& tip = runtime().createObject("Tip", &arc.transform());
  tip.addComponent<RectTransform>();
  auto& image = tip.addComponent<Image>();
  image.raycastTarget = false;
  image.color = color;
  image.sprite = pipSprite;
  image.shape = pipShape;
  return &arc;
}

void DamageIndicator::placeArc(Hit& hit) {
  hit.angle = bearingTo(hit.source);
  GameObject* arc = hit.arc.get();
  if (!arc) return;
  // The arc's own rotation records the bearing (about the view axis, clockwise positive).
  arc->transform().setLocalEulerAngles({0.0f, 0.0f, -hit.angle});
  int pips = std::max(1, pipCount);
  std::size_t index = 0;
  for (Transform* child : arc->transform().children()) {
    auto* rect = child->gameObject().getComponent<RectTransform>();
    auto* image = child->gameObject().getComponent<Image>();
    if (!rect || !image) continue;
    // Relies on makeArc adding the tip after the pips, so its index equals the pip count.
    bool isTip = index == static_cast<std::size_t>(pips);
    float offset = 0.0f;
    // Spreads the pips evenly from one edge to the other: five pips with a half width of 20 sit at
    // -20, -10, 0, 10 and 20 degrees. A single pip stays in the middle, which also avoids dividing
    // by zero.
    if (!isTip && pips > 1) offset = -arcHalfWidth + 2.0f * arcHalfWidth * static_cast<float>(index) / (pips - 1);
    Vec2 at = ringPoint(hit.angle + offset);
    // With radius 100 and pip size 10 the factor is 0.85, so the tip sits 85 from the centre.
    if (isTip) at *= (radius - pipSize * 1.5f) / std::max(radius, 1.0f);
    float size = isTip ? pipSize * 1.2f : pipSize;
    rect->place({0.5f, 0.5f}, at, {size, size});
    image->color = {color.r, color.g, color.b, color.a * hit.alpha};
    ++index;
  }
}

void DamageIndicator::Update() {
  float dt = useUnscaledTime ? runtime().time().unscaledDeltaTime() : runtime().time().deltaTime();
  // The lower limit keeps the division by life below valid when the fade time is zero or negative.
  float life = std::max(fadeSeconds, 0.01f);
  for (auto it = hits_.begin(); it != hits_.end();) {
    it->age += dt;
    // A hit whose arc was destroyed elsewhere is dropped as well.
    if (it->age >= life || !it->arc) {
      if (GameObject* arc = it->arc.get()) runtime().destroy(*arc);
      it = hits_.erase(it);
      continue;
    }
    // Hold briefly, then ease out, so a hit reads clearly before it goes.
    float t = it->age / life;
    // Full strength for the first quarter, then a straight fall to zero: at t = 0.625 half the
    // alpha is left.
    it->alpha = t < 0.25f ? 1.0f : 1.0f - (t - 0.25f) / 0.75f;
    // The bearing is worked out again each frame from the stored position, so the arc moves round
    // the ring as the player turns.
    placeArc(*it);
    ++it;
  }
}

void DamageIndicator::OnDisable() { clearAll(); }

void DamageIndicator::clearAll() {
  for (Hit& hit : hits_)
    if (GameObject* arc = hit.arc.get()) runtime().destroy(*arc);
  hits_.clear();
}

}  // namespace rl
