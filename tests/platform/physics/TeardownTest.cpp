// Bodies torn down while they touch: a scene unloading under a pile of crates, colliders
// and bodies destroyed one by one in every order, a trigger and a compound body among
// them. Each case wakes what rested on the leaver and lets go of every contact, so the
// sanitizer build (which runs these) catches a contact left pointing at freed memory.
#include "PhysicsTestScene.h"

#include <algorithm>

namespace rl::test {
namespace {

// Ground, a pile of three crates resting on it and on each other, a crate made of two
// boxes under one body, a trigger around the pile and a kinematic pusher against it.
struct Pile {
  GameObject* ground;
  std::vector<GameObject*> crates;
  GameObject* compound;
  GameObject* zone;
  GameObject* pusher;
};

class TeardownTest : public PhysicsScene {
 protected:
  Pile buildPile(Runtime& rt);
};

Pile TeardownTest::buildPile(Runtime& rt) {
  Pile p{};
  TeardownTest& a = *this;
  p.ground = &a.box("ground", {0, -0.5f, 0}, {20, 1, 20});
  for (int i = 0; i < 3; ++i) {
    GameObject& crate = a.box("crate" + std::to_string(i), {0, 0.5f + 1.0f * i, 0}, Vec3(1));
    a.body(crate, 1.0f);
    crate.addComponent<ContactLog>();
    p.crates.push_back(&crate);
  }
  GameObject& compound = rt.createObject("compound");
  compound.transform().setPosition({2, 0.5f, 0});
  a.body(compound, 2.0f);
  for (float dx : {-0.4f, 0.4f}) {
    GameObject& part = rt.createObject("part");
    part.transform().setParent(&compound.transform(), false);
    part.transform().setLocalPosition({dx, 0, 0});
    part.addComponent<BoxCollider>(Vec3(0.8f, 1, 1));
  }
  p.compound = &compound;
  p.zone = &a.box("zone", {0, 1.5f, 0}, Vec3(4));
  p.zone->getComponent<BoxCollider>()->setTrigger(true);
  p.zone->addComponent<ContactLog>();
  p.pusher = &a.box("pusher", {0.95f, 0.5f, 0}, Vec3(1));
  a.body(*p.pusher, 1.0f, true);
  return p;
}

TEST_F(TeardownTest, ASceneUnloadsUnderAPileInContact) {
  rt().registerScene("pile", [this](Runtime& r) { buildPile(r); });
  rt().registerScene("empty", [](Runtime&) {});
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(rt().loadScene("pile"));
    fixedSteps(90);
    auto* log = rt().find("crate1") ? rt().find("crate1")->getComponent<ContactLog>() : nullptr;
    ASSERT_NE(log, nullptr);
    EXPECT_GT(log->count("CollisionStay"), 0) << "the crates rest on each other";
    // Half the rounds go straight to the same scene again, half through an empty one.
    ASSERT_TRUE(rt().loadScene(round % 2 ? "pile" : "empty"));
    fixedSteps(5);
  }
  ASSERT_TRUE(rt().loadScene("empty"));
  fixedSteps(1);
  EXPECT_EQ(physics().objectCount(), 0u) << "nothing of the pile is left in the world";
}

TEST_F(TeardownTest, EachPartLeavesWhileTouchingAndWhatRestedOnItFalls) {
  // Which part goes first, then the rest in the pile's order.
  for (int first = 0; first < 6; ++first) {
    Pile p = buildPile(rt());
    fixedSteps(90);
    std::vector<GameObject*> order{p.ground, p.crates[0], p.crates[1], p.compound, p.zone, p.pusher};
    std::rotate(order.begin(), order.begin() + first, order.end());
    const float topBefore = p.crates[2]->transform().position().y;
    // The first leaver goes alone: a crate above it must come down.
    rt().destroy(*order[0]);
    fixedSteps(30);
    if (order[0] == p.crates[0] || order[0] == p.crates[1] || order[0] == p.ground)
      EXPECT_LT(p.crates[2]->transform().position().y, topBefore - 0.2f) << "first " << first;
    // A part of the compound body and a crate's collider leave on their own too.
    if (first % 2 == 0) {
      for (Transform* child : p.compound->transform().children()) {
        rt().destroy(child->gameObject());
        break;
      }
      rt().destroy(*p.crates[2]->getComponent<BoxCollider>());
      fixedSteps(3);
    }
    for (std::size_t i = 1; i < order.size(); ++i) {
      rt().destroy(*order[i]);
      fixedSteps(2);
    }
    rt().destroy(*p.crates[2]);
    fixedSteps(2);
    EXPECT_EQ(physics().objectCount(), 0u) << "first " << first;
  }
}

TEST_F(TeardownTest, AColliderRebuiltWhileTouchingLetsGoOfItsOldSelf) {
  Pile p = buildPile(rt());
  fixedSteps(60);
  // A new scale rebuilds the ground's shape under the resting pile, and the trigger's.
  for (int i = 0; i < 5; ++i) {
    p.ground->transform().setLocalScale(Vec3(1.0f + 0.1f * i, 1, 1.0f + 0.1f * i));
    p.zone->transform().setLocalScale(Vec3(1.0f + 0.05f * i));
    p.crates[0]->getComponent<BoxCollider>()->setTrigger(i % 2 == 1);
    fixedSteps(4);
  }
  const float before = p.crates[1]->transform().position().y;
  rt().destroy(*p.ground);
  fixedSteps(120);
  EXPECT_LT(p.crates[1]->transform().position().y, before - 2.0f) << "with the ground gone the pile falls";
}

}  // namespace
}  // namespace rl::test
