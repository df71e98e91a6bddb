// A mission dresses only the place it is fought in: the variant the level starter draws
// gets its scenery, sound and colliders; the others stay bare. Its soldiers wear the
// uniform of that place.
#include "MissionFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/EnvironmentDresser.h"
#include "scenes/SoldierPrefab.h"

#include <set>

namespace rl::test {
namespace {

class MissionDressingTest : public MissionFixture {};

// Counts the object itself and then everything below it, at most one per object however many box
// colliders it holds.
int countColliders(const Transform& t) {
  int n = t.gameObject().getComponent<BoxCollider>() ? 1 : 0;
  for (const Transform* c : t.children()) n += countColliders(*c);
  return n;
}

TEST_F(MissionDressingTest, OnlyTheDrawnPlaceIsDressedAndItsSoldiersWearItsUniform) {
  std::set<int> seen;
  // Fixed seeds make the run repeatable; it stops once three different places have come up or seed
  // 29 is used.
  for (uint64_t seed = 1; seed < 30 && seen.size() < 3; ++seed) {
    // Set before the mission opens, since the starter draws its variant while opening.
    Random::seed(seed);
    openMission(2);
    const int chosen = starter().EnvironmentSelected;
    // A place drawn before is skipped, so seeds that repeat it cost an opening but no second round
    // of checks.
    if (!seen.insert(chosen).second) continue;
    SCOPED_TRACE(chosen);
    const auto& roots = starter().Environments;
    ASSERT_GE(roots.size(), 6u);
    for (std::size_t i = 0; i < roots.size(); ++i) {
      ASSERT_TRUE(roots[i]);
      const Transform& root = roots[i]->transform();
      const EnvironmentDresser* dresser = roots[i]->getComponent<EnvironmentDresser>();
      ASSERT_NE(dresser, nullptr) << roots[i]->name();
      // Null when the root has no child of that name, which is what the undrawn places must show.
      const Transform* dressing = root.find("Dressing");
      if (static_cast<int>(i) == chosen) {
        EXPECT_TRUE(roots[i]->activeInHierarchy());
        EXPECT_TRUE(dresser->dressed());
        ASSERT_NE(dressing, nullptr) << roots[i]->name() << " was drawn but not dressed";
        EXPECT_GT(dressing->childCount(), 2u);
        // Counted through the whole dressing tree, as colliders may sit on nested props.
        EXPECT_GT(countColliders(*dressing), 10) << "its props stop rounds and soldiers";
        const Transform* ambience = root.find("Ambience");
        ASSERT_NE(ambience, nullptr);
        AudioSource* bed = ambience->gameObject().getComponent<AudioSource>();
        ASSERT_TRUE(bed && bed->clip);
        EXPECT_TRUE(bed->isPlaying()) << "the place's sound plays from the start";
      } else {
        EXPECT_FALSE(roots[i]->activeSelf());
        EXPECT_FALSE(dresser->dressed());
        EXPECT_EQ(dressing, nullptr) << roots[i]->name() << " was dressed though the mission is elsewhere";
      }
    }
    // The soldiers on the field wear the uniform of the place.
    tapToStart();
    frames(2);
    // The uniform is looked up by the name of the drawn root; a negative index would mean no look
    // belongs to that name.
    const int uniform = enemyLookFor(roots[chosen]->name());
    ASSERT_GE(uniform, 0) << roots[chosen]->name();
    // Counts the soldiers really compared, so an empty spawn list cannot pass unnoticed.
    int soldiers = 0;
    for (const auto& e : waves().EnemySpawned) {
      if (!e) continue;
      const Transform* chest = e->transform().find("Pelvis/Spine/Chest/Chest_Mesh");
      ASSERT_NE(chest, nullptr);
      // Compares the chest's material colour with the enemy look's own, so a change of palette
      // needs no change here.
      EXPECT_EQ(chest->gameObject().getComponent<MeshRenderer>()->material->color,
                soldierLook(SoldierSide::Enemy, uniform).uniform);
      ++soldiers;
    }
    EXPECT_GT(soldiers, 0);
  }
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace rl::test
