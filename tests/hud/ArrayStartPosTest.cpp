// An escape mission's start from its scene data: the player is put at his start, and the
// scene's event brings the escorts in one a frame at their points, as many as asked and
// no more; data that asks for more than it has places what it can.
#include "RuntimeFixture.h"

#include "hud/InGameGUI.h"
#include "hud/Messages.h"
#include "hud/array_start_pos.h"
#include "platform/core/GameObject.h"

#include <string>

namespace rl::test {
namespace {

class ArrayStartPosTest : public RuntimeFixture {
 protected:
  ArrayStartPosTest() {
    rt().registerPrefab({"escort", [](GameObject& root) { root.setTag("Escort"); }});
  }
  ~ArrayStartPosTest() override { InGameGUI::agent_arrive_or_not = false; }

  // A scene like the older missions': the player somewhere, a start point, the escorts'
  // points and their template.
  array_start_pos& open(bool escape, int escorts, int points) {
    const std::string scene = "escape" + std::to_string(scenes_++);
    rt().registerScene(scene, [=, this](Runtime& r) {
      r.createObject("Player").setTag("Player");
      GameObject& start = r.createObject("Start");
      start.transform().setPosition({12.0f, 3.0f, -40.0f});
      GameObject& holder = r.createObject("StartPositions");
      array_start_pos& s = holder.addComponent<array_start_pos>();
      s.player_start_pos = &start.transform();
      s.is_escape_mission = escape;
      s.gentle_man = "escort";
      s.spwan_gentle_man_escape_mission = escorts;
      for (int i = 0; i < points; ++i) {
        GameObject& p = r.createObject("EscortPoint" + std::to_string(i));
        p.transform().setPosition({float(i) * 2.0f, 0.0f, 5.0f});
        p.transform().setRotation(Quat(Vec3(0.0f, 1.0f, 0.0f)));
        s.gentle_man_pos_escape_mission.emplace_back(&p.transform());
      }
      holder_ = &s;
    });
    EXPECT_TRUE(rt().loadScene(scene));
    frames(1);
    return *holder_;
  }
  std::vector<GameObject*> escorts() { return rt().findObjectsWithTag("Escort"); }

  array_start_pos* holder_ = nullptr;
  int scenes_ = 0;
};

TEST_F(ArrayStartPosTest, ThePlayerStartsAtHisPointAndTheEscortsComeOneAFrame) {
  array_start_pos& s = open(true, 3, 4);
  EXPECT_EQ(rt().findWithTag("Player")->transform().position(), Vec3(12.0f, 3.0f, -40.0f));
  frames(5);
  EXPECT_TRUE(escorts().empty()) << "nobody before the scene's event";
  EXPECT_FALSE(InGameGUI::agent_arrive_or_not);

  ASSERT_EQ(s.gameObject().sendMessage(msg::hud::spawn_gentle_man), 1);
  EXPECT_TRUE(InGameGUI::agent_arrive_or_not);
  for (int placed = 1; placed <= 3; ++placed) {
    frames(1);
    ASSERT_EQ(escorts().size(), static_cast<std::size_t>(placed)) << "one a frame";
    GameObject* latest = escorts().back();
    EXPECT_EQ(latest->transform().position(), Vec3(float(placed - 1) * 2.0f, 0.0f, 5.0f));
    EXPECT_EQ(latest->transform().rotation(), kIdentityRotation) << "placed with no rotation";
  }
  frames(10);
  EXPECT_EQ(escorts().size(), 3u) << "as many as asked, not one a point";
  EXPECT_EQ(s.temp_var, 3);
}

TEST_F(ArrayStartPosTest, OnlyAnEscapeMissionPlacesAndShortDataPlacesWhatItHas) {
  {
    array_start_pos& s = open(false, 3, 3);
    s.gameObject().sendMessage(msg::hud::spawn_gentle_man);
    frames(10);
    EXPECT_TRUE(escorts().empty()) << "not an escape mission";
    EXPECT_TRUE(InGameGUI::agent_arrive_or_not) << "the agent still arrives";
  }
  array_start_pos& s = open(true, 5, 2);
  s.gameObject().sendMessage(msg::hud::spawn_gentle_man);
  frames(10);
  EXPECT_EQ(escorts().size(), 2u) << "five asked for, two points";
  EXPECT_EQ(s.temp_var, 2);
  EXPECT_FALSE(s.yes_spawn) << "placing stopped";

  array_start_pos& none = open(true, 2, 2);
  none.gentle_man = "no_such_template";
  none.gameObject().sendMessage(msg::hud::spawn_gentle_man);
  frames(5);
  EXPECT_TRUE(escorts().empty());
}

}  // namespace
}  // namespace rl::test
