#pragma once
// On-screen markers for targets (live enemies): each frame a small image sits on the
// target's point on screen; a target off the screen or behind the camera gets its marker
// pinned to the screen's edge on its side, with an arrow pointing out towards it. Markers
// of targets that are gone, inactive or no longer listed are removed.
// Put it on an object under a Canvas; it fills its parent and draws markers as children.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <optional>
#include <vector>

namespace rl {

class Camera;
class GameObject;
class Transform;

class NavigationMarkerView : public Component {
 public:
  // What to mark, in this order of preference: the provider's answer, the targets list,
  // else every switched-on NavigationMarker in the scene.
  std::function<std::vector<Transform*>()> provider;
  std::vector<Ref<Transform>> targets;
  // Added to a listed target's position (a NavigationMarker uses its own offset).
  Vec3 targetOffset{0.0f, 2.0f, 0.0f};

  // Sizes and the edge inset in the canvas's reference pixels.
  float markerSize = 18.0f;
  float arrowSize = 10.0f;
  float edgeMargin = 30.0f;
  Vec4 markerColor{1.0f, 0.25f, 0.2f, 0.9f};
  Vec4 arrowColor{1.0f, 0.25f, 0.2f, 0.9f};
  std::optional<Sprite> markerSprite;
  // How the marker and the arrow are drawn without sprites (a ring reads as "him").
  Image::Shape markerShape = Image::Shape::Rectangle;
  Image::Shape arrowShape = Image::Shape::Rectangle;
  float ringWidth = 3.0f;
  std::optional<Sprite> arrowSprite;
  // The view markers are placed for; the main camera when empty.
  Ref<Camera> viewCamera;

  struct Marker {
    Ref<Transform> target;
    Ref<GameObject> object;  // the marker image; its child is the arrow
    bool onScreen = false;
    Vec2 screenPoint{0.0f};  // screen pixels, top-left origin, where the marker is drawn
    float arrowAngle = 0.0f;  // degrees clockwise from screen-up, meaningful off-screen
  };
  const std::vector<Marker>& markers() const { return markers_; }
  const Marker* markerFor(const Transform& target) const;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Places every marker now (LateUpdate does this each frame).
  void refresh();

 private:
  struct Wanted {
    Transform* target;
    Vec3 point;
  };
  std::vector<Wanted> gather() const;
  Marker& markerOf(Transform& target);
  void place(Marker& marker, const Vec3& point, const Camera& camera);
  void removeAll();

  std::vector<Marker> markers_;
  bool warnedNoCamera_ = false;
};

}  // namespace rl
