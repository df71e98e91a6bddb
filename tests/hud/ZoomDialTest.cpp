#include "MissionFixture.h"

#include "hud/radial_slider_zoom.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBridge.h"
#include "platform/ui/RectTransform.h"

namespace rl::test {
namespace {

// The scope dial of the mission's touch controls, driven by injected fingers.
class ZoomDialTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    rt().system<InputBridge>();  // fingers reach the interface, as in a window
    store().setInt("MedKitUsed", 1);
    openMission(3);
    tapToStart();
    frames(2);
    // A finger on the view: the HUD turns to its touch controls.
    finger(9, {640, 250}, TouchPhase::Began);
    finger(9, {640, 250}, TouchPhase::Ended);
    frames(1);
  }
  radial_slider_zoom* dial() { return rt().findObjectOfType<radial_slider_zoom>(); }
  Vec2 centre() { return screenRectOf(dial()->gameObject()).center(); }
  void finger(int64_t id, Vec2 at, TouchPhase phase) {
    input().injectTouch(id, at, phase);
    frames(1);
  }
  float fill() { return dial()->bar->fillAmount(); }
  float knobTurn() { return dial()->button->transform().localEulerAngles().z; }
};

TEST_F(ZoomDialTest, DraggingDownTurnsTheKnobAndFillsTheArcAgainstTheFirstTouch) {
  ASSERT_NE(dial(), nullptr) << "the touch controls carry the dial";
  const Vec2 c = centre();
  const float reference = 720.0f - c.y;  // heights count up from the bottom
  finger(7, c, TouchPhase::Began);
  EXPECT_TRUE(dial()->can_save_value);
  EXPECT_EQ(dial()->slider_finger_id, 7);
  finger(7, c + Vec2(0, 60), TouchPhase::Moved);
  const float value = 100.0f * 60.0f / reference;
  EXPECT_NEAR(dial()->value, value, 1e-3);
  const float f = value / 100.0f * 155.0f / 360.0f;
  EXPECT_NEAR(fill(), f, 1e-4);
  EXPECT_NEAR(std::remainder(knobTurn() + 360.0f * f, 360.0f), 0.0f, 1e-2) << "clockwise by the fill";
  // Upwards of the reference is out of the dial's range: nothing changes.
  finger(7, c - Vec2(0, 40), TouchPhase::Moved);
  EXPECT_LT(dial()->value, 0.0f);
  EXPECT_NEAR(fill(), f, 1e-4);
  finger(7, c - Vec2(0, 40), TouchPhase::Ended);
  EXPECT_FALSE(dial()->can_save_value);
  EXPECT_EQ(dial()->slider_finger_id, -1);

  // A later drag from lower down still measures against the first touch's height.
  const Vec2 lower = c + Vec2(0, 30);
  finger(8, lower, TouchPhase::Began);
  finger(8, lower + Vec2(0, 10), TouchPhase::Moved);
  EXPECT_NEAR(dial()->value, 100.0f * 40.0f / reference, 1e-3);
  EXPECT_NEAR(dial()->start_pos_val, reference, 1e-3);
  finger(8, lower, TouchPhase::Ended);
}

TEST_F(ZoomDialTest, AFingerElsewhereNeitherTakesNorMovesTheDial) {
  ASSERT_NE(dial(), nullptr);
  finger(3, {300, 300}, TouchPhase::Began);
  finger(3, {300, 500}, TouchPhase::Moved);
  EXPECT_FALSE(dial()->can_save_value);
  EXPECT_EQ(fill(), 0.0f);
  finger(3, {300, 500}, TouchPhase::Ended);
  // Values out of range straight into the dial leave it as it is.
  for (float v : {100.0f, 250.0f, -5.0f, std::nanf("")}) {
    dial()->value_change(v);
    EXPECT_EQ(fill(), 0.0f) << v;
  }
  dial()->value_change(99.9f);
  EXPECT_NEAR(fill(), 0.999f * 155.0f / 360.0f, 1e-4);
}

}  // namespace
}  // namespace rl::test
