#include "platform/physics/SoldierRagdoll.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace rl {

namespace {

// Proportions of a 1.8 m soldier standing with the arms down, root at the soles, +x to
// his right, +z ahead. Everything scales with the requested height.
constexpr float kReferenceHeight = 1.8f;

struct PartSpec {
  std::string_view name;
  int parent;      // index in the table, -1 for the root
  bool box;        // box (size) or upright capsule (size.x radius, size.y full length)
  Vec3 size;
  Vec3 center;     // in the root's frame
  float massShare;
};

// clang-format off
constexpr PartSpec kSpecs[] = {
    {soldier::kPelvis,        -1, true,  {0.32f, 0.18f, 0.20f}, {0.0f, 0.98f, 0.0f},  0.15f},
    {soldier::kSpine,          0, true,  {0.36f, 0.40f, 0.22f}, {0.0f, 1.27f, 0.0f},  0.26f},
    {soldier::kHead,           1, false, {0.11f, 0.26f, 0.0f},  {0.0f, 1.63f, 0.0f},  0.08f},
    {soldier::kUpperArmLeft,   1, false, {0.055f, 0.30f, 0.0f}, {-0.25f, 1.30f, 0.0f}, 0.03f},
    {soldier::kLowerArmLeft,   3, false, {0.05f, 0.30f, 0.0f},  {-0.25f, 1.00f, 0.0f}, 0.025f},
    {soldier::kUpperArmRight,  1, false, {0.055f, 0.30f, 0.0f}, {0.25f, 1.30f, 0.0f},  0.03f},
    {soldier::kLowerArmRight,  5, false, {0.05f, 0.30f, 0.0f},  {0.25f, 1.00f, 0.0f},  0.025f},
    {soldier::kUpperLegLeft,   0, false, {0.075f, 0.44f, 0.0f}, {-0.1f, 0.67f, 0.0f},  0.115f},
    {soldier::kLowerLegLeft,   7, false, {0.06f, 0.44f, 0.0f},  {-0.1f, 0.23f, 0.0f},  0.07f},
    {soldier::kUpperLegRight,  0, false, {0.075f, 0.44f, 0.0f}, {0.1f, 0.67f, 0.0f},   0.115f},
    {soldier::kLowerLegRight,  9, false, {0.06f, 0.44f, 0.0f},  {0.1f, 0.23f, 0.0f},   0.07f},
};

struct JointSpec {
  int parent, child;
  bool hinge;
  Vec3 pivot;  // in the root's frame
  Vec3 axis;   // cone-twist: twist axis, along the child; hinge: the hinge axis
  // Cone-twist: swing about the frame's y (sideways) and z (forward/back), twist.
  // Hinge: low and high angle.
  float a, b, c;
};

constexpr JointSpec kJoints[] = {
    {0, 1, false, {0.0f, 1.07f, 0.0f},   {0, 1, 0},  25, 35, 20},   // lower back
    {1, 2, false, {0.0f, 1.48f, 0.0f},   {0, 1, 0},  40, 40, 45},   // neck
    {1, 3, false, {-0.25f, 1.44f, 0.0f}, {0, -1, 0}, 80, 80, 40},   // shoulders
    {1, 5, false, {0.25f, 1.44f, 0.0f},  {0, -1, 0}, 80, 80, 40},
    {3, 4, true,  {-0.25f, 1.15f, 0.0f}, {1, 0, 0},  0, 140, 0},    // elbows bend forward
    {5, 6, true,  {0.25f, 1.15f, 0.0f},  {1, 0, 0},  0, 140, 0},
    {0, 7, false, {-0.1f, 0.89f, 0.0f},  {0, -1, 0}, 30, 70, 20},   // hips
    {0, 9, false, {0.1f, 0.89f, 0.0f},   {0, -1, 0}, 30, 70, 20},
    {7, 8, true,  {-0.1f, 0.45f, 0.0f},  {1, 0, 0},  -140, 0, 0},   // knees bend back
    {9, 10, true, {0.1f, 0.45f, 0.0f},   {1, 0, 0},  -140, 0, 0},
};
// clang-format on

// A rotation whose x axis is `twist` and whose y axis is as close to `ahead` as it can be.
Quat twistFrame(const Vec3& twist, const Vec3& ahead) {
  Vec3 x = glm::normalize(twist);
  Vec3 z = glm::normalize(glm::cross(x, ahead));
  Vec3 y = glm::cross(z, x);
  return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace

Ragdoll& buildSoldierRagdoll(GameObject& root, float height, float mass) {
  if (!(height > 0.0f) || !std::isfinite(height)) {
    log::warn("physics: soldier ragdoll on '{}' asked for height {}; using 1.8 m", root.name(), height);
    height = kReferenceHeight;
  }
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    log::warn("physics: soldier ragdoll on '{}' asked for mass {}; using 80 kg", root.name(), mass);
    mass = 80.0f;
  }
  Runtime& rt = root.runtime();
  const float s = height / kReferenceHeight;
  const Transform& frame = root.transform();
  const Quat rotation = frame.rotation();
  auto toWorld = [&](const Vec3& p) { return frame.transformPoint(p * s); };

  // Everything is wired before anything wakes, so the bodies start kinematic in place.
  rt.beginBuild();
  Ragdoll& ragdoll = root.getComponent<Ragdoll>() ? *root.getComponent<Ragdoll>() : root.addComponent<Ragdoll>();
  std::vector<GameObject*> objects;
  std::vector<Rigidbody*> bodies;
  for (const PartSpec& spec : kSpecs) {
    Transform* parent = spec.parent < 0 ? &root.transform() : &objects[spec.parent]->transform();
    GameObject& part = rt.createObject(std::string(spec.name), parent);
    part.setLayer(root.layer());
    part.transform().setPositionAndRotation(toWorld(spec.center), rotation);
    if (spec.box)
      part.addComponent<BoxCollider>(spec.size * s);
    else
      part.addComponent<CapsuleCollider>(spec.size.x * s, spec.size.y * s, 1);
    auto& rb = part.addComponent<Rigidbody>();
    rb.setMass(mass * spec.massShare);
    rb.setKinematic(true);
    // Heavier damping than loose props so a body settles instead of twitching.
    rb.setDrag(0.05f);
    rb.setAngularDrag(0.85f);
    rb.setSleepThresholds(1.6f, 2.5f);
    ragdoll.addPart(rb);
    objects.push_back(&part);
    bodies.push_back(&rb);
  }
  rt.endBuild();

  PhysicsWorld& physics = rt.system<PhysicsWorld>();
  // Neighbouring parts overlap at the joints; the body never collides with itself.
  for (std::size_t i = 0; i < objects.size(); ++i)
    for (std::size_t j = i + 1; j < objects.size(); ++j)
      physics.ignoreCollision(*objects[i]->getComponent<Collider>(), *objects[j]->getComponent<Collider>());
  const Vec3 ahead = rotation * axis::kForward;
  for (const JointSpec& j : kJoints) {
    Vec3 pivot = toWorld(j.pivot);
    Vec3 axis = rotation * j.axis;
    int id = j.hinge ? physics.addHingeJoint(*bodies[j.parent], *bodies[j.child], pivot, axis, j.a, j.b)
                     : physics.addConeTwistJoint(*bodies[j.parent], *bodies[j.child], pivot,
                                                 twistFrame(axis, ahead), j.a, j.b, j.c);
    ragdoll.addJoint(id);
  }
  return ragdoll;
}

}  // namespace rl
