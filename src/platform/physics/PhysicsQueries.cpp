// Ray casts, sphere casts and overlaps of PhysicsWorld.
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// Rays need a finite end; "unlimited" reaches well past any level.
constexpr float kFarAway = 100000.0f;

// False as soon as one component is NaN or infinite. The queries test their positions with it
// before they build any Bullet object from them.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Compound children report their index as the triangle index with shape part -1.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  // Bullet passes no shape info for a hit on a plain, single shape, so -1 stands for "no child". A
  // mesh hit carries a real part number, so its triangle index is not mistaken for a child index:
  // part 0, triangle 7 gives -1, while part -1, index 7 gives 7.
  if (!info) return -1;
  return info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// The broad phase's test: an object none of whose colliders the query accepts is skipped
// before Bullet works out any contact with it. A cast that starts inside the caster's own
// capsule (the player's ground check) would otherwise run the penetration solver on it.
bool objectPasses(const WorldImpl& w, const btCollisionObject* o, uint32_t layerMask, QueryTriggers triggers) {
  // The user pointer links a Bullet object back to the engine; an object without one cannot be
  // reported as a collider.
  if (!o->getUserPointer()) return false;
  if (!o->hasContactResponse() && triggers == QueryTriggers::Ignore) return false;
  // This answer is per object. One object may carry several colliders, so the collectors still ask
  // queryAccepts() about the exact collider that was hit.
  return w.queryMayAccept(o, layerMask, triggers);
}

// Dereferences the collider, so it must not be null. The rigidbody comes from the collider's
// attachment, not from the hit object itself.
RaycastHit makeHit(Collider* c, const Vec3& point, const Vec3& normal, float distance) {
  RaycastHit hit;
  hit.collider = c;
  hit.gameObject = &c->gameObject();
  hit.rigidbody = WorldImpl::attachedBody(*c);
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  return hit;
}

// Gathers ray hits for both raycast() and raycastAll(). Bullet calls needsCollision() once per
// candidate object, then addSingleResult() for each contact; the fraction that returns tells
// Bullet how far along the ray it still has to look.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(WorldImpl& w, uint32_t mask, QueryTriggers t, float length, bool nearestOnly)
      : world(w), layerMask(mask), triggers(t), length(length), nearestOnly(nearestOnly) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return objectPasses(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = world.colliderOf(r.m_collisionObject, childIndexOf(r.m_localShapeInfo));
    // Returning the unchanged fraction makes a rejected collider transparent: the ray is not
    // shortened, so whatever lies behind it can still be found.
    if (!world.queryAccepts(c, layerMask, triggers)) return m_closestHitFraction;
    // Some shapes report the normal in the object's own space. Only the rotation is applied, since
    // a direction must not pick up the object's position.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({c, toVec3(n.normalized()), r.m_hitFraction});
    m_collisionObject = r.m_collisionObject;
    // Nearest-only casts let Bullet skip everything beyond this hit.
    if (nearestOnly) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    return m_closestHitFraction;
  }

  struct Raw {
    Collider* collider;
    Vec3 normal;
    float fraction;
  };
  WorldImpl& world;
  uint32_t layerMask;
  QueryTriggers triggers;
  float length;
  bool nearestOnly;
  std::vector<Raw> hits;
};

// Keeps just the nearest accepted contact of a swept shape. m_closestHitFraction starts at 1, the
// full sweep, and shrinks with each better hit; the caller reads it back to get the distance.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(WorldImpl& w, uint32_t mask, QueryTriggers t) : world(w), layerMask(mask), triggers(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return objectPasses(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = world.colliderOf(r.m_hitCollisionObject, childIndexOf(r.m_localShapeInfo));
    if (!world.queryAccepts(c, layerMask, triggers)) return m_closestHitFraction;
    // Contacts do not arrive sorted by distance, so a farther one must not replace the best. On an
    // exact tie the first one reported stays.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_closestHitFraction = r.m_hitFraction;
    best = c;
    normal = toVec3(n.normalized());
    // Despite its name, Bullet fills this member with a world-space point in a convex sweep, so it
    // needs no transform, unlike the normal.
    point = toVec3(r.m_hitPointLocal);
    return m_closestHitFraction;
  }

  WorldImpl& world;
  uint32_t layerMask;
  QueryTriggers triggers;
  Collider* best = nullptr;
  Vec3 normal{0.0f}, point{0.0f};
};

// Gathers the distinct colliders that touch a probe object. Contacts come one point at a time, so
// a single collider may be reported many times.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(WorldImpl& w, const btCollisionObject* q, uint32_t mask, QueryTriggers t)
      : world(w), query(q), layerMask(mask), triggers(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != query && objectPasses(world, o, layerMask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are close but still apart. A positive distance is such a
    // gap; zero or less means touching or penetrating.
    if (cp.getDistance() > 0.0f) return 0;
    // The probe can be on either side of the contact pair, so the other object and its child index
    // must be taken from the same, opposite side.
    bool queryIs0 = w0->getCollisionObject() == query;
    const btCollisionObject* other = queryIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = world.colliderOf(other, queryIs0 ? index1 : index0);
    if (world.queryAccepts(c, layerMask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return 0;
  }

  WorldImpl& world;
  const btCollisionObject* query;
  uint32_t layerMask;
  QueryTriggers triggers;
  std::vector<Collider*> found;
};

// Shared by the overlap queries. The probe is never added to the world and only borrows the shape,
// which the caller keeps alive for the whole call. Colliders come back in the order Bullet reports
// them, not by distance.
std::vector<Collider*> overlap(WorldImpl& w, btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                               QueryTriggers triggers) {
  w.sync();
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCollector collector(w, &probe, mask, triggers);
  w.world.contactTest(&probe, collector);
  return collector.found;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
  float len = glm::length(direction);
  // The comparisons are negated so that NaN fails them too: a NaN length or distance is not
  // greater than the limit and gives an empty result. The length check also protects the division
  // below.
  if (!finite(origin) || !(len > 1e-8f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return {};
  Vec3 dir = direction / len;
  // The default maxDistance is infinity, which would put the ray's end at a non-finite point; it
  // becomes 100000 here.
  float distance = std::min(maxDistance, kFarAway);
  impl_->sync();
  btVector3 from = toBt(origin), to = toBt(origin + dir * distance);
  // With nearestOnly false the fraction stays at 1, so Bullet keeps reporting hits along the whole
  // ray. Hits are not merged by collider: a ray through a mesh can yield one entry per triangle
  // crossed.
  RayCollector collector(*impl_, layerMask, triggers, distance, false);
  impl_->world.rayTest(from, to, collector);
  std::vector<RaycastHit> out;
  // Fractions run from 0 to 1 over the clamped distance, not over maxDistance: with a distance of
  // 40, fraction 0.25 is a hit 10 units from the origin.
  for (const auto& raw : collector.hits)
    out.push_back(makeHit(raw.collider, origin + dir * (raw.fraction * distance), raw.normal,
                          raw.fraction * distance));
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) {
  float len = glm::length(direction);
  if (!finite(origin) || !(len > 1e-8f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return std::nullopt;
  Vec3 dir = direction / len;
  float distance = std::min(maxDistance, kFarAway);
  impl_->sync();
  RayCollector collector(*impl_, layerMask, triggers, distance, true);
  impl_->world.rayTest(toBt(origin), toBt(origin + dir * distance), collector);
  if (collector.hits.empty()) return std::nullopt;
  // More than one hit can remain even here, because Bullet may visit a far object first. If 0.6 is
  // reported before 0.3, both are stored and the smaller must be picked.
  auto best = std::min_element(collector.hits.begin(), collector.hits.end(),
                               [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  return makeHit(best->collider, origin + dir * (best->fraction * distance), best->normal,
                 best->fraction * distance);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  float len = glm::length(direction);
  if (!finite(origin) || !(len > 1e-8f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return std::nullopt;
  // A zero, negative, NaN or infinite radius cannot make a sphere, so the call degrades to a ray
  // with the same filters instead of returning nothing.
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    log::warn("physics: sphereCast radius {} is not positive; casting a ray instead", radius);
    return raycast(origin, direction, maxDistance, layerMask, triggers);
  }
  Vec3 dir = direction / len;
  float distance = std::min(maxDistance, kFarAway);
  impl_->sync();
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), toBt(origin));
  btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * distance));
  SweepCollector collector(*impl_, layerMask, triggers);
  impl_->world.convexSweepTest(&sphere, from, to, collector);
  if (!collector.best) return std::nullopt;
  // The distance is how far the sphere's centre travels before contact, not the distance to the
  // contact point. A sphere of radius 0.5 swept 10 units at a wall 4 units ahead stops near
  // fraction 0.35, so the distance is about 3.5.
  return makeHit(collector.best, collector.point, collector.normal, collector.m_closestHitFraction * distance);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  // Unlike sphereCast(), a bad radius has no fallback here and simply finds nothing.
  if (!finite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return {};
  btSphereShape sphere(radius);
  return overlap(*impl_, sphere, btTransform(btQuaternion::getIdentity(), toBt(center)), layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                uint32_t layerMask, QueryTriggers triggers) {
  if (!finite(center) || !finite(halfExtents)) return {};
  // Negative extents are mirrored and thin ones get a minimum thickness, so (2, 0, -1) becomes (2,
  // 0.001, 1) and a flat box still has volume to test.
  btBoxShape box(toBt(glm::max(glm::abs(halfExtents), Vec3(0.001f))));
  return overlap(*impl_, box, toBt(center, glm::normalize(rotation)), layerMask, triggers);
}

}  // namespace rl
