#pragma once
// A vehicle's gun: the turret traverses toward the player at its own rate, the barrel
// lifts to him, and once the gun is laid on him and he is in range it fires through its
// NpcShooter, whose rounds hurt the player exactly as a soldier's do. A roof gun fires
// the shooter's bursts; a cannon (reloadSeconds > 0) fires one shell a load, kicks its
// barrel back and bursts where the shell lands.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class NpcShooter;
class Transform;

class VehicleGun : public Component {
 public:
  Ref<Transform> turret;  // turns about its up axis
  Ref<Transform> barrel;  // pitched toward the target; recoils along its local -z
  Ref<NpcShooter> shooter;
  float traverseRate = 35.0f;  // degrees a second
  float elevationMin = -10.0f, elevationMax = 25.0f;  // degrees, up positive
  float range = 260.0f;
  float laidWithin = 3.0f;  // degrees off the target at which it opens fire
  // Cannon: seconds between shells (0: the shooter's own bursts).
  float reloadSeconds = 0.0f;
  float recoilDistance = 0.7f;  // metres the barrel kicks back
  float recoilSeconds = 0.9f;   // until it is run out again
  float firstShotDelay = 2.5f;  // seconds from arrival before the first shot

  // The player's chest: the object tagged "Player" unless set, this high above it.
  Ref<Transform> target;
  float aimHeight = 1.3f;

  bool laid() const { return laid_; }
  int shellsFired() const { return shells_; }
  float recoil() const { return recoil_; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  Vec3 barrelRest_{0.0f};
  float reloadLeft_ = 0.0f;
  float recoil_ = 0.0f;  // 1 at the kick, 0 at rest
  bool laid_ = false;
  int shells_ = 0;
};

}  // namespace rl
