/*
 * Lays out a small physics scene in which soldiers can see, shoot and walk to a player.
 * Construction fixes the random seed and places the ground; a test then adds the player, walls and
 * soldiers it needs. Walls must come before buildNavMesh, which reads the colliders standing at
 * that moment.
 */
#pragma once
// A flat yard for the soldier tests: static ground, a player capsule on the player's layer
// with a PlayerBody, and helpers that stand up a bare soldier (agent, gun, optional legs).
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <string>

namespace rl::test {

class NpcFixture : public RuntimeFixture {
 protected:
  NpcFixture() {
    // A fixed seed makes the random draws repeat from run to run.
    Random::seed(20240517);
    GameObject& ground = rt().createObject("Ground");
    // A box 1 m high centred at -0.5 has its top at y = 0.
    ground.addComponent<BoxCollider>(Vec3(120.0f, 1.0f, 120.0f), Vec3(0.0f, -0.5f, 0.0f));
  }

  // Root at the capsule's centre, 0.9 m above the ground, as a walking player stands.
  PlayerBody& makePlayer(const Vec3& feet, float armour = 0.0f, float hitPoints = 100.0f) {
    GameObject& p = rt().createObject("Player");
    p.setTag("Player");
    p.setLayer(NpcShooter::kPlayerLayer);
    p.transform().setPosition(feet + Vec3(0, 0.9f, 0));
    p.addComponent<CapsuleCollider>(0.35f, 1.8f);
    PlayerBody& body = p.addComponent<PlayerBody>();
    // Written after the component is added, because a body created outside a build has already
    // taken its own starting armour. Current and maximum are set together so that he starts full.
    body.armour = body.maxArmour = armour;
    body.hitPoints = body.maxHitPoints = hitPoints;
    return body;
  }

  NpcAgent& makeSoldier(const std::string& name, const Vec3& at, bool walker = false) {
    // Start-up is held back until endBuild, so the agent wakes with its muzzle, shooter and
    // optional legs in place.
    rt().beginBuild();
    GameObject& s = rt().createObject(name);
    s.setTag("Enemy");
    s.setLayer(NpcShooter::kSoldierLayer);
    s.transform().setPosition(at);
    GameObject& body = rt().createObject("Body", &s.transform());
    body.setLayer(NpcShooter::kSoldierLayer);
    body.transform().setLocalPosition({0, 1.0f, 0});
    body.addComponent<CapsuleCollider>(0.3f, 1.8f);
    GameObject& gun = rt().createObject("Muzzle", &s.transform());
    gun.transform().setLocalPosition({0.2f, 1.45f, 0.6f});
    NpcShooter& shooter = s.addComponent<NpcShooter>();
    shooter.muzzle = gun.transform();
    if (walker) s.addComponent<NavAgent>();
    NpcAgent& agent = s.addComponent<NpcAgent>();
    agent.shooter = shooter;
    rt().endBuild();
    return agent;
  }

  void buildNavMesh() {
    TriangleSoup soup;
    rt().system<PhysicsWorld>().collectStaticGeometry(soup);
    // ASSERT_TRUE leaves only this helper when it fails; the calling test is marked failed but
    // runs on.
    ASSERT_TRUE(rt().system<NavWorld>().build(soup));
  }

  GameObject& wall(const Vec3& centre, const Vec3& size) {
    GameObject& w = rt().createObject("Wall");
    w.transform().setPosition(centre);
    w.addComponent<BoxCollider>(size);
    return w;
  }
};

}  // namespace rl::test
