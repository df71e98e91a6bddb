/*
 * Compares the collider pairs touching after this step with those of the last one and tells both
 * sides about the difference. `update` gathers contacts into pairs, works out the events, stores
 * the new set and only then calls `deliver`, which goes through `notify` to the components.
 * `forget` ends a leaving collider's pairs outside that cycle. Callbacks can change the world, so
 * `pairs_` is brought up to date before the first one runs and references are checked again
 * between calls.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

namespace rl {

namespace {

// Solid contacts count a hair before touching so resting bodies don't flicker in and out.
constexpr float kCollisionSlop = 0.01f;

// Tested just before each call, so a component disabled by an earlier callback is passed over.
bool receives(const Component& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyPending(); }

template <class Fn>
void forEachReceiver(GameObject& object, Fn&& fn) {
  // By index and by handle: a callback may add components or disable this one.
  const auto& list = object.components();
  // The size is read again on each round, so components appended by a callback are visited too.
  for (std::size_t i = 0; i < list.size(); ++i) {
    ObjectHandle h = list[i]->handle();
    Component* c = static_cast<Component*>(Object::resolve(h));
    if (c && receives(*c)) fn(*c);
  }
}


}  // namespace

void ContactTracker::update(WorldImpl& w) {
  std::map<Key, Pair> current;
  btDispatcher& dispatcher = w.dispatcher;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    // One side without contact response is enough to make the whole manifold a trigger overlap.
    bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      // Distance is negative when shapes overlap. A gap of 0.005 counts for solid contacts but not
      // for triggers.
      if (pt.getDistance() > (trigger ? 0.0f : kCollisionSlop)) continue;
      Collider* c0 = w.colliderOf(o0, pt.m_index0);
      Collider* c1 = w.colliderOf(o1, pt.m_index1);
      // Checked for each point, because a body made of several colliders can have different pairs
      // in one manifold.
      if (!c0 || !c1 || c0 == c1 || !w.collidersMayCollide(*c0, *c1)) continue;
      uint64_t k0 = handleKey(*c0), k1 = handleKey(*c1);
      // Ordering by handle gives a pair the same key whichever way round Bullet reports it.
      // Handles 7 and 3 become key {3, 7}, so `a` is the collider with handle 3 and the normal is
      // flipped to point toward it.
      bool swap = k1 < k0;
      Key key = swap ? Key{k1, k0} : Key{k0, k1};
      // Points with the same key gather in one `Pair`, so two colliders get one event per step
      // however many points they share.
      Pair& pair = current[key];
      pair.a = swap ? c1 : c0;
      pair.b = swap ? c0 : c1;
      pair.trigger = trigger;
      if (trigger) continue;
      // Bullet's normal points from body 1 toward body 0.
      Vec3 normal = toVec3(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
      Vec3 point = toVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      pair.points.push_back({point, normal});
      // Sums only the push along the normals; friction isn't part of it.
      pair.impulse += normal * pt.getAppliedImpulse();
    }
  }

  // Events carry copies of their pairs, so callbacks can alter `pairs_` freely. If A and B touched
  // before and B and C do now, B gets Stay, C Enter and A Exit, with exits last.
  std::vector<Event> events;
  for (auto& [key, pair] : current)
    events.push_back({pairs_.count(key) ? Phase::Stay : Phase::Enter, key, pair});
  for (auto& [key, pair] : pairs_)
    if (!current.count(key)) events.push_back({Phase::Exit, key, pair});
  pairs_ = std::move(current);
  for (const Event& e : events) deliver(e);
}

void ContactTracker::deliver(const Event& e) {
  // A callback earlier in this batch may have removed either side.
  if (e.phase != Phase::Exit && !pairs_.count(e.key)) return;
  if (e.phase == Phase::Exit && pairs_.count(e.key)) return;
  Ref<Collider> a(e.pair.a), b(e.pair.b);
  if (!a || !b) return;
  notify(*a, *b, e.pair.trigger, e.phase, &e.pair, true);
  // The first callback may have destroyed either collider, so both are checked again.
  if (a && b) notify(*b, *a, e.pair.trigger, e.phase, &e.pair, false);
}

void ContactTracker::forget(Collider& collider) {
  uint64_t k = handleKey(collider);
  // Pairs are erased before anyone is told, so a callback that gets back into the tracker finds
  // them gone and can't upset the loop.
  std::vector<Pair> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first == k || it->first.second == k) {
      ended.push_back(it->second);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pair& p : ended) {
    Collider* other = p.a == &collider ? p.b : p.a;
    Ref<Collider> otherRef(other);
    if (!otherRef) continue;
    notify(*other, collider, p.trigger, Phase::Exit, nullptr, false);
    // The leaving side hears too, if it is only switched off and not going away.
    notify(collider, *other, p.trigger, Phase::Exit, nullptr, false);
  }
}

// Calls the receiver's own object first, then its body's object if that is a different one.
// `towardA` says whether the receiver is side `a`; otherwise normals and impulse are negated.
void ContactTracker::notify(Collider& receiver, Collider& other, bool trigger, Phase phase, const Pair* pair,
                            bool towardA) {
  Ref<Collider> receiverRef(receiver), otherRef(other);
  GameObject& self = receiver.gameObject();
  Rigidbody* selfBody = WorldImpl::attachedBody(receiver);
  GameObject* bodyObject = selfBody && &selfBody->gameObject() != &self ? &selfBody->gameObject() : nullptr;

  Collision collision;
  if (!trigger) {
    collision.collider = &other;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = WorldImpl::attachedBody(other);
    collision.relativeVelocity = WorldImpl::bodyVelocity(selfBody) - WorldImpl::bodyVelocity(collision.rigidbody);
    // Without a pair, as from `forget`, contacts and impulse stay empty. An Exit from `update`
    // carries those of the last touching step.
    if (pair) {
      float sign = towardA ? 1.0f : -1.0f;
      for (const ContactPoint& p : pair->points) collision.contacts.push_back({p.point, p.normal * sign});
      collision.impulse = pair->impulse * sign;
    }
  }
  auto call = [&](Component& c) {
    // Checked before each component, since the previous one may have destroyed the other collider.
    if (!otherRef) return;
    if (trigger) {
      switch (phase) {
        case Phase::Enter: c.OnTriggerEnter(other); break;
        case Phase::Stay: c.OnTriggerStay(other); break;
        case Phase::Exit: c.OnTriggerExit(other); break;
      }
    } else {
      switch (phase) {
        case Phase::Enter: c.OnCollisionEnter(collision); break;
        case Phase::Stay: c.OnCollisionStay(collision); break;
        case Phase::Exit: c.OnCollisionExit(collision); break;
      }
    }
  };
  Ref<GameObject> bodyRef(bodyObject);
  forEachReceiver(self, call);
  if (bodyRef && receiverRef) forEachReceiver(*bodyRef, call);
}

}  // namespace rl
