#pragma once
// A flat yard for the kit's effects, projectiles and props: static ground with its top at
// y = 0, the scene's ImpactEffects, and targets that write down every kit hit they take.
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/fpskit/KitDamage.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace rl::test {

// Stands in for the game's soldier damage component.
class HitRecorder : public Component, public KitDamageTarget {
 public:
  std::vector<KitDamage> hits;
  void onKitDamage(const KitDamage& hit) override { hits.push_back(hit); }
  float total() const {
    float t = 0.0f;
    for (const KitDamage& h : hits) t += h.damage;
    return t;
  }
};

class KitFixture : public RuntimeFixture {
 protected:
  KitFixture() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Random::seed(77);
    GameObject& ground = rt().createObject("Ground");
    ground.setTag("Dirt");
    ground.addComponent<BoxCollider>(Vec3(200.0f, 1.0f, 200.0f), Vec3(0.0f, -0.5f, 0.0f));
    effects = &rt().createObject("Effects").addComponent<ImpactEffects>();
  }

  PhysicsWorld& physics() { return rt().system<PhysicsWorld>(); }

  // A soldier-like target: a root with the recorder and `parts` box colliders stacked
  // above it, the lowest at the root's height.
  HitRecorder& target(const std::string& name, const Vec3& at, int parts = 1) {
    GameObject& root = rt().createObject(name);
    root.transform().setPosition(at);
    HitRecorder& recorder = root.addComponent<HitRecorder>();
    for (int i = 0; i < parts; ++i) {
      GameObject& part = rt().createObject(name + " part", &root.transform());
      part.transform().setLocalPosition({0.0f, 0.4f * i, 0.0f});
      part.addComponent<BoxCollider>(Vec3(0.3f));
    }
    return recorder;
  }

  // The player's root at `feet` with its capsule, and a lean zone above on the other layer.
  PlayerBody& player(const Vec3& feet) {
    GameObject& p = rt().createObject("Player");
    p.setTag("Player");
    p.setLayer(11);
    p.transform().setPosition(feet);
    p.addComponent<CapsuleCollider>(0.35f, 1.8f, 1, Vec3(0.0f, 0.9f, 0.0f));
    GameObject& lean = rt().createObject("LeanZone", &p.transform());
    lean.setLayer(20);
    lean.transform().setLocalPosition({0.0f, 1.45f, 0.0f});
    lean.addComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.35f));
    PlayerBody& body = p.addComponent<PlayerBody>();
    body.armour = body.maxArmour = 0.0f;
    body.hitPoints = body.maxHitPoints = 1000.0f;
    return body;
  }

  GameObject& wall(const std::string& name, const Vec3& centre, const Vec3& size) {
    GameObject& w = rt().createObject(name);
    w.transform().setPosition(centre);
    w.addComponent<BoxCollider>(size);
    return w;
  }

  ImpactEffects* effects = nullptr;
};

}  // namespace rl::test
