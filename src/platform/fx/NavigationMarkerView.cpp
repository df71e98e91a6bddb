/*
 * Keeps one marker image per wanted target and moves it after the frame's updates. Each refresh
 * gathers targets with their world points, removes markers whose target dropped out, then finds or
 * builds the marker for each target and places it. The marker list persists between frames so that
 * images are reused. Without a camera nothing is wanted, so existing markers are removed.
 */
#include "platform/fx/NavigationMarkerView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fx/NavigationMarker.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// The null test must come first: callers pass on whatever the provider returned or an emptied
// reference yields.
bool usable(const Transform* t) {
  return t && t->gameObject().activeInHierarchy() && !t->gameObject().destroyPending();
}
}  // namespace

void NavigationMarkerView::Awake() {
  if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>().stretch();
}

const NavigationMarkerView::Marker* NavigationMarkerView::markerFor(const Transform& target) const {
  for (const Marker& m : markers_)
    if (m.target.get() == &target) return &m;
  return nullptr;
}

std::vector<NavigationMarkerView::Wanted> NavigationMarkerView::gather() const {
  std::vector<Wanted> out;
  // A provider that is set wins even when it returns nothing, with no fallback to the targets
  // list. Likewise a targets list whose entries are all gone or inactive still counts as the
  // choice.
  if (provider) {
    for (Transform* t : provider())
      if (usable(t)) out.push_back({t, t->position() + targetOffset});
  } else if (!targets.empty()) {
    for (const auto& ref : targets)
      if (Transform* t = ref.get(); usable(t)) out.push_back({t, t->position() + targetOffset});
  } else {
    for (NavigationMarker* m : NavigationMarker::live())
      if (usable(&m->transform())) out.push_back({&m->transform(), m->markedPoint()});
  }
  return out;
}

void NavigationMarkerView::LateUpdate() { refresh(); }

void NavigationMarkerView::refresh() {
  Camera* camera = viewCamera.get();
  if (!camera) camera = Camera::main();
  std::vector<Wanted> wanted = camera ? gather() : std::vector<Wanted>{};
  if (!camera && !warnedNoCamera_) {
    log::warn("NavigationMarkerView on '{}': no camera to place markers for; markers hidden", name());
    warnedNoCamera_ = true;
  }
  // Re-arms the warning, so each loss of the camera is logged once and not every frame.
  if (camera) warnedNoCamera_ = false;

  // Drop markers whose target is gone or no longer wanted.
  std::erase_if(markers_, [&](const Marker& m) {
    Transform* t = m.target.get();
    bool keep = t && std::any_of(wanted.begin(), wanted.end(), [t](const Wanted& w) { return w.target == t; });
    if (!keep)
      if (GameObject* o = m.object.get()) runtime().destroy(*o);
    return !keep;
  });
  // The list is empty whenever camera is null, so the dereference isn't reached then. A target
  // listed twice shares one marker, which ends up at the later point.
  for (const Wanted& w : wanted) place(markerOf(*w.target), w.point, *camera);
}

// The returned reference points into markers_, and a later call may grow that vector and move it,
// so use it before calling again. Colours, sprites and shapes are copied only when a marker is
// built; sizes are read again on each placement.
NavigationMarkerView::Marker& NavigationMarkerView::markerOf(Transform& target) {
  for (Marker& m : markers_)
    if (m.target.get() == &target) return m;
  GameObject& object = runtime().createObject("Marker " + target.gameObject().name(), &transform());
  object.addComponent<RectTransform>();
  auto& image = object.addComponent<Image>();
  image.raycastTarget = false;
  image.color = markerColor;
  image.sprite = markerSprite;
  image.shape = markerShape;
  image.ringWidth = ringWidth;
  // The arrow has to be the marker's first child, since place looks it up as child 0.
  GameObject& arrow = runtime().createObject("Arrow", &object.transform());
  arrow.addComponent<RectTransform>();
  auto& arrowImage = arrow.addComponent<Image>();
  arrowImage.raycastTarget = false;
  arrowImage.color = arrowColor;
  arrowImage.sprite = arrowSprite;
  arrowImage.shape = arrowShape;
  Marker marker;
  marker.target = &target;
  marker.object = &object;
  markers_.push_back(marker);
  return markers_.back();
}

void NavigationMarkerView::place(Marker& marker, const Vec3& point, const Camera& camera) {
  GameObject* object = marker.object.get();
  if (!object) return;
  ScreenRect area = screenRectOf(gameObject());
  auto* canvas = getComponent<RectTransform>() ? getComponent<RectTransform>()->canvas() : nullptr;
  float scale = canvas ? std::max(canvas->scaleFactor(), 1e-4f) : 1.0f;
  // The area is in screen pixels, so a margin of 30 at canvas scale 2 becomes 60. Capping it at
  // half the area keeps the inner rectangle from turning inside out on a small view.
  float inset = std::min({edgeMargin * scale, area.width() * 0.5f, area.height() * 0.5f});
  ScreenRect inner{area.min + Vec2(inset), area.max - Vec2(inset)};

  Vec3 projected = camera.worldToScreenPoint(point);
  bool ahead = projected.z > camera.nearClip;
  Vec2 pixel{projected.x, projected.y};
  // This tests the full area, not the inset one: a target inside the margin strip still gets its
  // marker at its true point, without an arrow.
  marker.onScreen = ahead && area.contains(pixel);
  if (!marker.onScreen) {
    Vec2 centre = inner.center();
    Vec2 direction = pixel - centre;
    if (!ahead) {
      // Behind the camera the projection is mirrored: take the side from the view instead.
      Vec3 local = camera.transform().inverseTransformDirection(point - camera.transform().position());
      // Screen y grows downward, so the view's up component is negated.
      direction = {local.x, -local.y};
    }
    if (glm::dot(direction, direction) < 1e-8f) direction = {0.0f, 1.0f};  // dead behind: bottom
    Vec2 half = inner.size() * 0.5f;
    // These are the factors that stretch the direction to a vertical and a horizontal edge; the
    // smaller one is reached first. With half sizes 400 by 300 and direction (800, 300) they are
    // 0.5 and 1, giving an offset of (400, 150) on the right edge. The huge value keeps an axis
    // without movement from being picked.
    float tx = std::abs(direction.x) > 1e-8f ? half.x / std::abs(direction.x) : 1e30f;
    float ty = std::abs(direction.y) > 1e-8f ? half.y / std::abs(direction.y) : 1e30f;
    pixel = centre + direction * std::min(tx, ty);
    // With y pointing down, (0, -1) gives 0 degrees, (1, 0) gives 90 and (-1, 0) gives -90.
    marker.arrowAngle = std::atan2(direction.x, -direction.y) * kRadToDeg;
  }
  marker.screenPoint = pixel;

  auto* rect = object->getComponent<RectTransform>();
  rect->place({0.0f, 0.0f}, (pixel - area.min) / scale, Vec2(markerSize));
  Transform* arrowTransform = object->transform().child(0);
  if (!arrowTransform) return;
  GameObject& arrow = arrowTransform->gameObject();
  if (arrow.activeSelf() != !marker.onScreen) arrow.setActive(!marker.onScreen);
  if (!marker.onScreen) {
    // The arrow sits just outside the marker on the target's side.
    float a = marker.arrowAngle / kRadToDeg;
    Vec2 out{std::sin(a), -std::cos(a)};
    // With the default sizes the arrow's centre lies 9 + 6 = 15 reference pixels from the marker's
    // centre.
    arrow.getComponent<RectTransform>()->place({0.5f, 0.5f}, out * (markerSize * 0.5f + arrowSize * 0.6f),
                                               Vec2(arrowSize));
    arrow.transform().setLocalEulerAngles({0.0f, 0.0f, -marker.arrowAngle});
  }
}

void NavigationMarkerView::OnDisable() { removeAll(); }

void NavigationMarkerView::removeAll() {
  for (Marker& m : markers_)
    if (GameObject* o = m.object.get()) runtime().destroy(*o);
  markers_.clear();
}

}  // namespace rl
