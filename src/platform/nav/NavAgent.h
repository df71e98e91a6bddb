#pragma once
// A walker on the navmesh: give it a destination and the crowd steers it there around
// walls and other agents, writing its position (on the mesh) and facing to the transform.
// Disabling the component or its object takes it out of the crowd; it rejoins where it
// stands when enabled again, still heading for its destination.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rl {

class NavWorld;

class NavAgent final : public Component {
 public:
  // Tunables, read by the crowd every frame.
  float speed = 3.5f;            // m/s
  float acceleration = 8.0f;     // m/s²
  float angularSpeed = 360.0f;   // deg/s, turning the object to face where it moves
  float stoppingDistance = 0.0f; // stops this far (along the path) from the destination
  float radius = 0.4f;
  float height = 1.8f;
  bool updateRotation = true;
  // Holds the agent where it is without forgetting its destination.
  bool isStopped = false;
  // Steers round other agents with fewer trial velocities: for walkers far from the
  // camera, where the difference doesn't show.
  bool coarseAvoidance = false;

  // Heads for the nearest point of the mesh to `target`. False when there is nowhere on
  // the mesh near it. If the target cannot be reached the agent walks to the nearest
  // point it can reach and stops there (pathPartial()). Before the navmesh exists, or
  // while the agent cannot be placed, the destination waits and pathPending() is true.
  bool setDestination(const Vec3& target);
  // Forgets the destination and stops.
  void resetPath();
  const Vec3& destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }

  // Walking a path toward its destination (false once arrived, stopped short, or idle).
  bool hasPath() const;
  // A destination is set but its path is not computed yet.
  bool pathPending() const;
  // The destination cannot be reached; the path ends at the nearest reachable point.
  bool pathPartial() const { return hasDestination_ && partial_; }
  // Within the stopping distance of a reachable destination.
  bool reachedDestination() const { return hasDestination_ && arrived_ && !partial_; }
  // Along the path to its end; 0 with no destination, infinity while the path is pending.
  float remainingDistance() const;
  Vec3 velocity() const;
  // Placed on the mesh and walking in the crowd.
  bool inCrowd() const { return crowdIndex_ >= 0; }
  // Moves the agent to the nearest point of the mesh to `position` (or just the object
  // while it is not in a crowd). False when the mesh is nowhere near.
  bool warp(const Vec3& position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;
  friend struct NavCrowd;

  NavWorld* world() const;

  Vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool destinationSent_ = false;  // handed to the crowd
  bool partial_ = false;
  bool arrived_ = false;
  bool stopApplied_ = false;
  bool placementWarned_ = false;
  int crowdIndex_ = -1;
  Vec3 lastWritten_{0.0f};
  Vec3 pathEnd_{0.0f};  // where the crowd was sent: the destination or the nearest reachable point
  // What the crowd was last told, so a changed tunable is pushed once.
  float appliedSpeed_ = -1.0f;
  float appliedAcceleration_ = -1.0f;
  float appliedRadius_ = -1.0f;
  float appliedHeight_ = -1.0f;
  bool appliedCoarse_ = false;
};

}  // namespace rl
