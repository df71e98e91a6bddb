/*
 * Plans a route to a stand-off point and drives it, a frame at a time. Update replans on a timer,
 * skips waypoints already reached, checks the line of sight and may shorten the stand-off, and
 * only then steers, moves and sets wheels, engine and dust from the resulting speed. plan and
 * Update share route_ and next_, and an empty or used-up route means the vehicle has arrived.
 */
#include "enemies/VehicleDriver.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {

float flatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool partOf(const GameObject& o, const Transform& root) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t == &root) return true;
  return false;
}

}  // namespace

void VehicleDriver::Start() {
  approach_ = standOff;
  if (!target)
    if (GameObject* player = runtime().findWithTag("Player")) target = &player->transform();
  plan();
}

// The stand-off point on the line from the vehicle to the player, and the route to it.
void VehicleDriver::plan() {
  replanIn_ = replanSeconds;
  route_.clear();
  // Indexes route_, so the two are reset together.
  next_ = 0;
  if (!target) return;
  const Vec3 from = transform().position();
  const Vec3 player = target->position();
  Vec3 away = from - player;
  away.y = 0.0f;
  const float far = glm::length(away);
  const float keep = approach_ > 0.0f ? approach_ : standOff;
  // Already near enough: the route stays empty, which Update takes as a halt.
  if (far <= keep) return;
  // Scales the flat offset to the wanted distance: from 200 m out with 75 to keep, the goal lies
  // 75 m from the player on the vehicle's side.
  Vec3 goal = player + away * (keep / far);
  NavWorld* nav = runtime().findSystem<NavWorld>();
  if (nav && nav->hasNavMesh()) {
    if (auto onMesh = nav->samplePosition(goal, 30.0f)) goal = *onMesh;
    route_ = nav->findPath(from, goal);
  }
  if (route_.empty()) route_.push_back(goal);  // no mesh, or no way over it: straight on
}

float VehicleDriver::groundHeight(const Vec3& at) const {
  PhysicsWorld* physics = runtime().findSystem<PhysicsWorld>();
  if (!physics) return at.y;
  const Transform& self = transform();
  // Starts 30 above and reaches 50 below the point. The vehicle's own colliders are skipped, or it
  // would climb onto itself.
  for (const RaycastHit& hit : physics->raycastAll(at + Vec3(0, 30, 0), -axis::kUp, 80.0f))
    if (hit.gameObject && !partOf(*hit.gameObject, self)) return hit.point.y;
  return at.y;
}

// From the height of its gun, whether the first thing toward the player's chest is him.
bool VehicleDriver::seesTarget() const {
  PhysicsWorld* physics = runtime().findSystem<PhysicsWorld>();
  // Without physics nothing can be shown to hide the player, so he counts as seen and the vehicle
  // doesn't close in.
  if (!physics || !target) return true;
  const Vec3 eye = transform().position() + Vec3(0, 3.0f, 0);
  const Vec3 to = target->position() + Vec3(0, 1.3f, 0) - eye;
  const float distance = glm::length(to);
  if (distance < 0.1f) return true;
  // The ray runs 1 m past the aim point, and the first hit outside the vehicle decides.
  for (const RaycastHit& hit : physics->raycastAll(eye, to / distance, distance + 1.0f))
    if (hit.gameObject && !partOf(*hit.gameObject, transform())) return partOf(*hit.gameObject, target->root());
  return true;
}

void VehicleDriver::Update() {
  const float dt = runtime().time().deltaTime();
  if (dt <= 0.0f) return;
  if (approach_ < 0.0f) approach_ = standOff;
  if ((replanIn_ -= dt) <= 0.0f) plan();
  Transform& t = transform();
  Vec3 at = t.position();
  while (next_ < route_.size() && flatDistance(at, route_[next_]) < 1.5f) ++next_;
  // Casting is limited to twice a second; the timer starts at zero, so sees_ is set before its
  // first use.
  if ((sightCheckIn_ -= dt) <= 0.0f) {
    sightCheckIn_ = 0.5f;
    sees_ = seesTarget();
  }
  const bool close = target && flatDistance(at, target->position()) <= approach_;
  // Each pass takes 20 off the stand-off down to the limit: 75, 55, 35, then 25, where it stays
  // even if the player is still hidden.
  if ((next_ >= route_.size() || close) && !sees_ && approach_ > closestApproach) {
    // Hidden from him here: a route that ends nearer.
    approach_ = std::max(closestApproach, approach_ - 20.0f);
    plan();
  }
  halted_ = next_ >= route_.size() || close;

  float throttle = 0.0f;
  if (!halted_) {
    Vec3 to = route_[next_] - at;
    to.y = 0.0f;
    const float wanted = glm::degrees(std::atan2(to.x, to.z));
    float yaw = quatToEuler(t.rotation()).y;
    // Brings the turn into -180 to 180, the short way round: from 170 to -170 is 20 degrees, not
    // -340. The same angle sets the throttle below, half at 45 degrees and a quarter from 67.5 on.
    float turn = std::remainder(wanted - yaw, 360.0f);
    const float step = turnRate * dt;
    yaw += std::clamp(turn, -step, step);
    t.setRotation(eulerToQuat({0.0f, yaw, 0.0f}));
    // Slows into a sharp turn rather than sliding sideways through it.
    throttle = std::clamp(1.0f - std::fabs(turn) / 90.0f, 0.25f, 1.0f);
  }
  // Eases toward the speed wanted: no vehicle stops or starts dead.
  const float wantedSpeed = speed * throttle;
  // Braking is twice as quick as pulling away: at a speed of 6 it takes 2 s to reach full speed
  // and 1 s to stop.
  currentSpeed_ += std::clamp(wantedSpeed - currentSpeed_, -speed * dt, speed * 0.5f * dt);
  if (currentSpeed_ > 0.0f) {
    at += t.forward() * (currentSpeed_ * dt);
    at.y = groundHeight(at);
    t.setPosition(at);
    travelled_ += currentSpeed_ * dt;
    // Distance over radius is the angle in radians: 0.12 m on a 0.45 m wheel is about 15 degrees.
    // The lower bound keeps a zero radius from dividing.
    const float spin = glm::degrees(currentSpeed_ * dt / std::max(0.05f, wheelRadius));
    for (const auto& w : wheels)
      if (w) w->setLocalRotation(w->localRotation() * eulerToQuat({spin, 0.0f, 0.0f}));
  }
  const float pace = std::clamp(currentSpeed_ / std::max(0.1f, speed), 0.0f, 1.0f);
  if (engine) engine->pitch = 0.8f + 0.45f * pace;
  if (dust) dust->rateOverTime = std::max(0.0f, dustRate) * pace;
}

}  // namespace rl
