#pragma once
// The HUD's "you were hit from there" cue: every recent hit shows a short red arc on a ring
// around the screen centre, on the side of the shooter relative to where the camera faces,
// and fades out over about a second. The arc keeps turning with the view while it fades.
// Put it on an object under a Canvas (it fills its parent and draws arcs as its children).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace rl {

class Camera;
class GameObject;
class Image;

class DamageIndicator : public Component {
 public:
  // Ring radius and arc pip size, in the canvas's reference pixels.
  float radius = 170.0f;
  float pipSize = 10.0f;
  // Half the arc's angular width, degrees; the arc is drawn from this many pips.
  float arcHalfWidth = 14.0f;
  int pipCount = 5;
  float fadeSeconds = 1.0f;
  // Only this many hits are shown at once; a new hit replaces the oldest one.
  int maxShown = 6;
  Vec4 color{0.9f, 0.08f, 0.05f, 0.85f};
  // A picture for the arc's pips (a soft dot reads better than a square); squares without.
  std::optional<Sprite> pipSprite;
  // Without a sprite: how a pip is drawn (round dots read as one arc).
  Image::Shape pipShape = Image::Shape::Rectangle;
  // Hits keep fading in real time during slow motion.
  bool useUnscaledTime = true;
  // The view the direction is taken relative to; the main camera when empty.
  Ref<Camera> viewCamera;

  struct Hit {
    Vec3 source{0.0f};
    float age = 0.0f;
    float angle = 0.0f;  // degrees clockwise from screen-up (0 ahead, 90 right, -90 left)
    float alpha = 1.0f;
    Ref<GameObject> arc;
  };

  void registerHit(const Vec3& sourceWorldPosition);

  // Bearing of a world point from the view, degrees clockwise from straight ahead in
  // (-180, 180]. Only the camera's yaw counts: looking up or down doesn't tilt the arc.
  float bearingTo(const Vec3& sourceWorldPosition) const;

  const std::vector<Hit>& hits() const { return hits_; }
  std::size_t shownCount() const { return hits_.size(); }
  // Where the arc's centre sits on the ring, in reference pixels from the screen centre
  // (x right, y down) for a bearing.
  Vec2 ringPoint(float bearingDegrees) const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  Camera* view() const;
  GameObject* makeArc();
  void placeArc(Hit& hit);
  void clearAll();

  std::vector<Hit> hits_;
};

}  // namespace rl
