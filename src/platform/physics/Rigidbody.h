#pragma once
// A simulated body. Dynamic bodies drive their object's transform (written back after
// every fixed step, optionally interpolated in between); kinematic bodies follow it.
// Colliders on the object and on children without a body of their own make its shape.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

#include <memory>

namespace rl {

class PhysicsWorld;
struct BodyState;
struct WorldImpl;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool interpolate() const { return interpolate_; }
  void setInterpolate(bool interpolate) { interpolate_ = interpolate; }
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);
  float drag() const { return drag_; }
  float angularDrag() const { return angularDrag_; }
  // Linear and angular damping per second, as Bullet reads them (0..1).
  void setDrag(float drag);
  void setAngularDrag(float drag);

  // Below both speeds (m/s, rad/s) for a while, the body falls asleep. Jointed bodies
  // such as ragdolls need higher values than Bullet's defaults to settle.
  float linearSleepThreshold() const { return linearSleep_; }
  float angularSleepThreshold() const { return angularSleep_; }
  void setSleepThresholds(float linear, float angular);

  // Sweeps the body between steps so a fast one (a thrown grenade, a bullet body) can't
  // pass through thin walls. Off by default: it costs a sweep per moving body.
  bool continuousCollision() const { return continuous_; }
  void setContinuousCollision(bool on);

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world space
  void setAngularVelocity(const Vec3& w);
  Vec3 worldCenterOfMass() const;

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `position`, full strength at the centre, fading linearly to
  // nothing at `radius` (a radius of 0 or less means no fall-off). An upwards modifier
  // reads the blast as coming from that far below, so bodies are lifted as well as pushed.
  void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void sleep();
  void wakeUp();
  bool isSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct WorldImpl;
  friend class PhysicsWorld;

  // The Bullet body state, after the world has caught up with new colliders.
  BodyState* liveState() const;

  std::unique_ptr<BodyState> state_;
  PhysicsWorld* world_ = nullptr;
  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool interpolate_ = false;
  float maxAngularVelocity_ = 7.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool continuous_ = false;
  float linearSleep_ = 0.8f;
  float angularSleep_ = 1.0f;
};

}  // namespace rl
