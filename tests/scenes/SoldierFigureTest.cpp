#include "RuntimeFixture.h"

#include "platform/anim/Animator.h"
#include "platform/anim/SoldierClips.h"
#include "platform/anim/SoldierRig.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/EnvironmentDressing.h"
#include "scenes/EnvironmentLook.h"
#include "scenes/SoldierFigure.h"
#include "scenes/SoldierPrefab.h"

#include <string>

namespace rl::test {
namespace {

using SoldierFigureTest = RuntimeFixture;

Vec3 worldPoint(const Transform& t, const Vec3& local) { return t.position() + t.rotation() * local; }

// The figure on a bare rig, played by the soldier clips: in every state both hands stay
// on the rifle, and aiming lays the barrel level and straight ahead at the shoulder.
TEST_F(SoldierFigureTest, BothHandsStayOnTheRifleInEveryState) {
  GameObject& man = rt().createObject("Soldier");
  man.transform().setEulerAngles({0.0f, 70.0f, 0.0f});  // not along the world's axes
  soldier_rig::build(rt(), man.transform());
  SoldierFigure figure = dressSoldierFigure(rt(), man.transform(), soldierLook(SoldierSide::Enemy, 0), 13);
  ASSERT_NE(figure.rifle, nullptr);
  ASSERT_NE(figure.helmet, nullptr);
  ASSERT_NE(figure.muzzle, nullptr);
  Animator& animator = man.addComponent<Animator>();
  soldier_clips::addStates(animator);
  const Transform& rifle = figure.rifle->transform();
  const Transform& leftArm = *man.transform().find(soldier_rig::pathOf(soldier_rig::kLowerArmL));
  const Transform& rightArm = *man.transform().find(soldier_rig::pathOf(soldier_rig::kLowerArmR));
  const Vec3 ahead = man.transform().rotation() * axis::kForward;

  for (std::string state : {soldier_clips::kIdle, soldier_clips::kWalk, soldier_clips::kAim}) {
    if (state != soldier_clips::kIdle) animator.setTrigger(state.c_str());  // Idle is where he starts
    seconds(0.7);
    ASSERT_EQ(animator.currentStateName(), state);
    const Vec3 foreEnd = worldPoint(rifle, kRifleForeEnd);
    EXPECT_LT(glm::distance(worldPoint(leftArm, kHandPoint), foreEnd), 0.06f) << state;
    EXPECT_LT(glm::distance(worldPoint(rightArm, kHandPoint), rifle.position()), 0.01f) << state;
    // The muzzle is ahead of the grip, never behind the man.
    EXPECT_GT(glm::dot(figure.muzzle->position() - rifle.position(), ahead), 0.2f) << state;
  }
  const Vec3 barrel = rifle.rotation() * axis::kForward;
  EXPECT_GT(glm::dot(barrel, ahead), 0.97f);  // within about 14 degrees
  const float shoulder = man.transform().find(soldier_rig::pathOf(soldier_rig::kUpperArmR))->position().y;
  EXPECT_NEAR(rifle.position().y, shoulder - 0.08f, 0.06f);
}

// The helmet sits on the head: it moves with it, covers the crown and leaves the face.
TEST_F(SoldierFigureTest, TheHelmetIsWornOnTheHead) {
  GameObject& man = rt().createObject("Soldier");
  soldier_rig::build(rt(), man.transform());
  SoldierFigure figure = dressSoldierFigure(rt(), man.transform(), soldierLook(SoldierSide::Ally, 1), 13);
  const Transform& head = *man.transform().find(soldier_rig::pathOf(soldier_rig::kHead));
  ASSERT_EQ(figure.helmet->transform().parent(), &head);
  const Mesh& helmet = *figure.helmet->getComponent<MeshRenderer>()->mesh;
  // The skull reaches 0.25 m over the neck; the eyes are at 0.15 m.
  EXPECT_GT(helmet.boundsMax().y, 0.26f);
  EXPECT_GT(helmet.boundsMin().y, 0.02f);
  EXPECT_LT(helmet.boundsMax().y, 0.34f);
  EXPECT_EQ(figure.helmet->getComponent<MeshRenderer>()->material->color, soldierLook(SoldierSide::Ally, 1).helmet);
  // Every drawn piece of him is on the layer asked for.
  for (MeshRenderer* r : figure.body) EXPECT_EQ(r->gameObject().layer(), 13) << r->gameObject().name();
}

// The enemy dresses for the place switched on: winter whites in the snow, the jungle's
// greens by the river, sand in the desert; with no place on he wears one of his side's.
TEST_F(SoldierFigureTest, TheEnemyWearsTheUniformOfThePlace) {
  auto chestColour = [](GameObject& man) {
    return man.transform().find("Pelvis/Spine/Chest/Chest_Mesh")->gameObject().getComponent<MeshRenderer>()->material->color;
  };
  for (const char* place : {kSnowEnvironment, kJungleEnvironment, kDesertEnvironment}) {
    SCOPED_TRACE(place);
    GameObject& root = rt().createObject(place);
    root.addComponent<EnvironmentLook>();
    GameObject& man = rt().createObject("Soldier");
    buildSoldier(man, SoldierSide::Enemy);
    ASSERT_GE(enemyLookFor(place), 0);
    EXPECT_EQ(chestColour(man), soldierLook(SoldierSide::Enemy, enemyLookFor(place)).uniform);
    // An ally keeps his own side's colours.
    GameObject& friendly = rt().createObject("Ally");
    buildSoldier(friendly, SoldierSide::Ally, 0);
    EXPECT_EQ(chestColour(friendly), soldierLook(SoldierSide::Ally, 0).uniform);
    root.setActive(false);
  }
  EXPECT_NE(soldierLook(SoldierSide::Enemy, enemyLookFor(kSnowEnvironment)).uniform,
            soldierLook(SoldierSide::Enemy, enemyLookFor(kJungleEnvironment)).uniform);
  EXPECT_EQ(enemyLookFor("Environment_Moon"), -1);
}

}  // namespace
}  // namespace rl::test
