/*
 * Puts named colliders into the running engine and, on request, turns them into rigid bodies. A
 * test calls box() or sphere(), hands the object to body() if it needs mass or motion, then
 * advances time with fixedSteps() or the fixture's frames(). Objects that skip body() act as
 * static obstacles. A ContactLog on an object collects its callbacks as strings, which count()
 * tallies by hook.
 */
#pragma once
// Small scene helpers shared by the physics tests: boxes, spheres and a component that
// writes down every contact and trigger callback it receives.
#include "RuntimeFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/core/Log.h"

#include <string>
#include <vector>

namespace rl::test {

// Every physics callback as "Hook:otherObjectName".
class ContactLog : public Component {
 public:
  void OnTriggerEnter(Collider& c) override { add("TriggerEnter", c); }
  void OnTriggerStay(Collider& c) override { add("TriggerStay", c); }
  void OnTriggerExit(Collider& c) override { add("TriggerExit", c); }
  void OnCollisionEnter(const Collision& c) override {
    add("CollisionEnter", *c.collider);
    lastCollision = c;
  }
  void OnCollisionStay(const Collision& c) override { add("CollisionStay", *c.collider); }
  void OnCollisionExit(const Collision& c) override { add("CollisionExit", *c.collider); }

  int count(const std::string& hook) const {
    int n = 0;
    // Matches the start of the entry only, colon included, so an object whose name contains a
    // hook's name isn't counted.
    for (const auto& e : events)
      if (e.rfind(hook + ":", 0) == 0) ++n;
    return n;
  }

  std::vector<std::string> events;
  Collision lastCollision;

 private:
  void add(const char* hook, Collider& other) {
    events.push_back(std::string(hook) + ":" + other.gameObject().name());
  }
};

class PhysicsScene : public RuntimeFixture {
 protected:
  // Frames of exactly one fixed step each.
  void fixedSteps(int n) {
    // The step length is read anew for each frame, so a changed fixed step is respected.
    for (int i = 0; i < n; ++i) frames(1, rt().time().fixedDeltaTime());
  }
  PhysicsWorld& physics() { return rt().system<PhysicsWorld>(); }

  // Size is the full edge length: a 1 m box at z = 5 has its near face at 4.5.
  GameObject& box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
    GameObject& o = rt().createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>(size);
    return o;
  }
  GameObject& sphere(const std::string& name, const Vec3& position, float radius, int layer = 0) {
    GameObject& o = rt().createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>(radius);
    return o;
  }
  // The object needs no collider of its own; children's colliders can form the body. Adds a new
  // component on each call, so call it once per object.
  Rigidbody& body(GameObject& o, float mass = 1.0f, bool kinematic = false) {
    auto& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    rb.setKinematic(kinematic);
    return rb;
  }
};

}  // namespace rl::test
