#pragma once
// The bullet camera: when the golden bullet is launched, time all but stops and a virtual
// camera on a dolly track travels with the bullet; near the target it cuts to a second
// dolly placed at the soldier, and a fixed real-time pause later normal time and the HUD
// return and the bullet is cleared away.
//
// The tracks and carts are templates (inactive scene objects built from prefabs); each
// shot copies the one it picks from its prefab. Their helpers live here with the
// controller, since nothing else uses them: the track templates with their clearance
// tests, and the cart that rides a track copy with its virtual camera.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rl {

class BoxCollider;
class Bullet;
class CameraBrain;
class DollyCart;
class GameObject;
class SmoothPath;
class TimeScaleController;
class Transform;
class VirtualCamera;

// A track template: the path a camera rides and the volume it sweeps.
class RigPathController : public Component {
 public:
  Ref<SmoothPath> path;
  Ref<BoxCollider> boxCollider;  // left disabled: it only describes the volume
  std::string prefabName;        // copies are made from this prefab

  // Whether the track can be used for a shot at `target` with the track turned by `rotation`.
  virtual bool CheckIfPathISClear(Transform* target, float distance, const Quat& rotation);
};

// Tracks that ride with the bullet through open air.
class RigBulletPathController : public RigPathController {
 public:
  bool CheckIfPathISClear(Transform* target, float distance, const Quat& rotation) override;
};

// Tracks placed at the target: clear unless the volume reaches into scenery.
class RigEnemyPathController : public RigPathController {
 public:
  std::vector<int> excludedMasks;  // layers that must not be inside the volume

  bool CheckIfPathISClear(Transform* target, float distance, const Quat& rotation) override;
};

// A dolly cart with its virtual camera (a child of the cart's object).
class CameraCartController : public Component {
 public:
  bool followTarget = true;
  Ref<DollyCart> cart;
  Ref<VirtualCamera> virtualCamera;
  std::string prefabName;

  // Puts the cart at the start of `dollyTrack`; a `speed` of 0 keeps the cart's own.
  void InitDolly(SmoothPath* dollyTrack, Transform* target, float speed);
};

struct TargetTrackingSetup {
  Ref<RigPathController> avaliableTrack;
  Ref<CameraCartController> avaliableDolly;
};

struct BulletTrackingSetup : TargetTrackingSetup {
  float minDistance = 0.0f;
  float maxDistance = 0.0f;
};

class BulletTimeController : public Component {
 public:
  // Scale and bullet speed of the opening moments, then of the flight, then close in.
  static constexpr float kOpeningTimeScale = 0.02f;
  static constexpr int kOpeningBulletSpeed = 5;
  // Real time: half a second of game time at 0.02 would hold the opening for 25 s.
  static constexpr float kOpeningSeconds = 0.5f;
  static constexpr float kFlightTimeScale = 0.05f;
  static constexpr int kFlightBulletSpeed = 25;  // the least; see flightRealSeconds
  static constexpr float kCloseDistance = 6.0f;
  static constexpr float kCloseTimeScale = 0.15f;

  Ref<CameraBrain> cameraBrain;  // its object is shown during the sequence
  std::vector<BulletTrackingSetup> bulletTackingSetup;
  std::vector<TargetTrackingSetup> enemyTrackingSetup;
  float distanceToChangeCamera = 4.0f;
  float finishingCameraDuration = 2.5f;  // real seconds
  // Our shots run 60-300 m: at 25 units a second and 0.05 the flight would take minutes, so
  // the flight speed is raised until the rest of the way takes about this much real time.
  float flightRealSeconds = 3.0f;
  Ref<TimeScaleController> timeScaleController;  // on this object when unset
  Ref<SmoothPath> trackInstance;
  Ref<CameraCartController> dollyInstance;
  Ref<Bullet> activeBullet;
  Vec3 targetPosition{0.0f};
  std::vector<const TargetTrackingSetup*> clearTracks;
  bool isLastCameraActive = false;
  Ref<GameObject> canvasObj;
  Ref<GameObject> TouchControlsCanvasObj;

  void StartSequence(Bullet& activeBullet, const Vec3& targetPosition);
  // From the launch until the finish has restored everything.
  bool sequenceRunning() const { return running_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  // The clear setups among `candidates` for `target`, one of them drawn at random.
  const TargetTrackingSetup* choose(const std::vector<const TargetTrackingSetup*>& candidates,
                                    Transform* target, const Quat& rotation);
  SmoothPath* copyTrack(const RigPathController& track, Transform* parent, const Vec3& position,
                        const Quat& rotation, bool local);
  CameraCartController* copyCart(const CameraCartController& dolly);
  void CameraSwitch();
  void destroyCopies();
  void showBrain(bool show);
  void setScale(float scale);
  void restore();
  void endFlight();
  Sequence timingSequence();
  Sequence finishSequence();

  bool running_ = false;
  SequenceHandle timing_;
  SequenceHandle finish_;
};

}  // namespace rl
