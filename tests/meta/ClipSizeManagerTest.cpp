/*
 * Drives the magazine display: a row of pips lit up to the current level, and a spent-round object
 * shown when the level drops below the starting one. Each test sets the level in game_data, builds
 * the display and runs a frame so that the component picks the level up, then calls
 * set_bullet_active and reads which pips are on.
 */
#include "RuntimeFixture.h"

#include "meta/clip_size_manager.h"
#include "meta/game_data.h"
#include "platform/core/GameObject.h"

namespace rl::test {
namespace {

class ClipSizeManagerTest : public RuntimeFixture {
 protected:
  // game_data is a single shared instance, so the level is put back to 1 for whichever test runs
  // next.
  void TearDown() override { game_data::instance().ist_clip_size = 1; }
  // Five pips (pip 0 hidden by the scene) and the spent-round flicker, hidden.
  clip_size_manager& rounds() {
    GameObject& o = rt().createObject("Rounds");
    clip_size_manager& c = o.addComponent<clip_size_manager>();
    for (int i = 0; i < 5; ++i) c.bullets.emplace_back(&rt().createObject("Pip", &o.transform()));
    c.bullets[0]->setActive(false);
    c.fired_bullet_anim = &rt().createObject("Spent", &o.transform());
    c.fired_bullet_anim->setActive(false);
    return c;
  }
  static std::vector<bool> shown(const clip_size_manager& c) {
    std::vector<bool> out;
    for (const auto& b : c.bullets) out.push_back(b->activeSelf());
    return out;
  }
};

TEST_F(ClipSizeManagerTest, StartsFromTheCarriedMagazineLevelAndLightsOnePipALevel) {
  game_data::instance().ist_clip_size = 2;
  clip_size_manager& c = rounds();
  frames(1);
  EXPECT_EQ(c.last_time_bullets, 2);
  EXPECT_EQ(shown(c), (std::vector<bool>{false, true, true, false, false})) << "pip 0 keeps its scene state";
  c.set_bullet_active(3);
  EXPECT_EQ(shown(c), (std::vector<bool>{false, true, true, true, false}));
  EXPECT_FALSE(c.fired_bullet_anim->activeSelf());
  // A level beyond the row lights the four pips there are and must not index past them.
  c.set_bullet_active(9);
  EXPECT_EQ(shown(c), (std::vector<bool>{false, true, true, true, true}));
}

TEST_F(ClipSizeManagerTest, ASmallerMagazineThanAtTheStartPlaysTheSpentRound) {
  game_data::instance().ist_clip_size = 4;
  clip_size_manager& c = rounds();
  frames(1);
  // The level falls from 4 to 1, which shows the spent round; going from 2 to 3 in the test above
  // does not.
  c.set_bullet_active(1);
  EXPECT_TRUE(c.fired_bullet_anim->activeSelf());
  EXPECT_EQ(shown(c), (std::vector<bool>{false, true, false, false, false}));
  // A negative level counts as none: pips 1 to 4 go dark.
  c.set_bullet_active(-3);
  EXPECT_EQ(shown(c), (std::vector<bool>{false, false, false, false, false}));
}

}  // namespace
}  // namespace rl::test
