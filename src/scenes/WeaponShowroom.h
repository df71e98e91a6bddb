#pragma once
// The arsenal's showroom: a weapon model on a slowly turning turntable, under a key and a
// rim light, drawn by a camera of its own into the screen rectangle of whichever stage
// element of the menu is on show. Far below the menu's valley, on a layer only its camera
// draws.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class Camera;
class GameObject;
class RectTransform;
class Runtime;
class Transform;

inline constexpr int kShowroomLayer = 21;

class WeaponShowroom : public Component {
 public:
  Ref<Camera> camera;
  Ref<Transform> turntable;  // turns about y; the model sits on it
  // The turntable swings this far either side of the side view, at this rate (radians a second).
  float swingDegrees = 40.0f;
  float swingRate = 0.45f;

  // What to show: a weapon number and a skin number (0 or 1: the factory finish).
  void show(int weaponNumber, int skinNumber);
  // The stage the camera draws into; the camera is off while no stage is set.
  void setStage(RectTransform* stage);
  void clearStage(RectTransform* stage);

  int weaponShown() const { return weapon_; }
  int skinShown() const { return skin_; }
  GameObject* model() const { return model_.get(); }

  void Update() override;
  void LateUpdate() override;

 private:
  Ref<RectTransform> stage_;
  Ref<GameObject> model_;
  int weapon_ = 0;
  int skin_ = -1;
  float swing_ = 0.0f;
  Vec3 shownSize_{1.1f, 0.3f, 0.3f};  // the model's size on the table, metres
};

// Builds the showroom (camera, lights, turntable) into the scene; nothing on show yet.
WeaponShowroom& buildWeaponShowroom(Runtime& runtime);

}  // namespace rl
