/*
 * Drives an animator on a small rig of nested objects, frame by frame, and checks the poses it
 * writes and the messages it sends. Tests add clips as named states, join them with transitions
 * and then set triggers or parameters, which take effect when frames run. Further tests cover
 * fades, event timing, lower pose rates at a distance, speed and time scale, and states or
 * children that are missing. A counter component on the same object as the animator receives the
 * clips' events.
 */
#include "RuntimeFixture.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace rl::test {
namespace {

// The events the test clips carry.
inline constexpr Message<> kOnDummyMag{"OnDummyMag"};
inline constexpr Message<> kOnStep{"OnStep"};

// Counts the animation events it receives, and can react to one.
class EventCounter : public Component {
 public:
  int mags = 0;
  int steps = 0;
  std::function<void()> onMag;
  // Counts before calling onMag, since the callback may destroy the object that owns this
  // component. Nothing here may touch a member after that call.
  void OnDummyMag() {
    ++mags;
    if (onMag) onMag();
  }
  void OnStep() { ++steps; }
  // Clip events are plain text, so the names given to event() must match the message names bound
  // here.
  RL_MESSAGES(EventCounter, {kOnDummyMag, &EventCounter::OnDummyMag},
              {kOnStep, &EventCounter::OnStep})
};

// Turns "Arm" from 0 to `yaw` degrees over `length` seconds.
std::shared_ptr<AnimationClip> turn(std::string name, float length, bool loop, float yaw = 90.0f) {
  // Two keys on one track at an even rate make the expected yaw easy to work out: a quarter of the
  // way through a 90 degree turn is 22.5.
  auto c = std::make_shared<AnimationClip>(std::move(name), length, loop);
  c->rotation("Arm", 0.0f, Vec3(0, 0, 0)).rotation("Arm", length, Vec3(0, yaw, 0));
  return c;
}

// Signed yaw, so a turn to the left reads as -22.5 and not 337.5.
float yawOf(const Transform& t) {
  float y = t.localEulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

class AnimatorTest : public RuntimeFixture {
 protected:
  AnimatorTest()
      : root(rt().createObject("Rig")),
        arm(rt().createObject("Arm", &root.transform())),
        hand(rt().createObject("Hand", &arm.transform())),
        animator(root.addComponent<Animator>()),
        counter(root.addComponent<EventCounter>()) {}

  // Frames of 1/60 s for `s` seconds.
  void run(double s) { seconds(s); }

  // Members are initialised in the order they are declared, and arm, hand and the components need
  // the ones above them, so keep this order.
  GameObject& root;
  GameObject& arm;
  GameObject& hand;
  Animator& animator;
  EventCounter& counter;
};

TEST_F(AnimatorTest, WritesThePoseInterpolatedBetweenKeyframes) {
  auto clip = std::make_shared<AnimationClip>("reach", 1.0f, false);
  clip->rotation("Arm", 0.0f, Vec3(0, 0, 0)).rotation("Arm", 1.0f, Vec3(0, 90, 0));
  // Track paths are relative to the animator's object, with a slash for each level down.
  clip->position("Arm/Hand", 0.0f, Vec3(0, 0, 0)).position("Arm/Hand", 1.0f, Vec3(0, 0, 1));
  // No play() is needed: the first state added is the one the animator starts in.
  animator.addState("Reach", clip);
  run(0.5);
  EXPECT_NEAR(yawOf(arm.transform()), 45.0f, 0.5f);
  EXPECT_NEAR(hand.transform().localPosition().z, 0.5f, 0.01f);
  run(1.0);  // held at the last key once the clip has ended
  EXPECT_NEAR(yawOf(arm.transform()), 90.0f, 0.01f);
  // On a clip that does not loop the normalized time keeps counting past 1; 1.5 s have run here.
  EXPECT_GT(animator.normalizedTime(), 1.4f);
}

TEST_F(AnimatorTest, TriggerMovesAlongItsTransitionAndRestartsNormalizedTime) {
  animator.addState("Idle", turn("idle", 1.0f, true));
  animator.addState("Fire", turn("fire", 1.0f, false, -90.0f));
  // A fade of zero length makes the switch complete on the frame that takes the transition.
  animator.addTransition("Idle", "Fire").onTrigger("Shoot").crossFade(0.0f);
  run(0.5);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.02f);

  animator.setTrigger("Shoot");
  frames(1);
  EXPECT_EQ(animator.currentStateName(), "Fire");
  // The frame that takes the transition shows the new state at its very start; time begins to
  // count on the next one.
  EXPECT_NEAR(animator.normalizedTime(), 0.0f, 1e-6f);
  EXPECT_FALSE(animator.isTriggerSet("Shoot"));  // consumed
  run(0.25);
  EXPECT_NEAR(animator.normalizedTime(), 0.25f, 0.02f);
  EXPECT_NEAR(yawOf(arm.transform()), -22.5f, 1.0f);
}

// A trigger stays set until a transition uses it or it is reset, however many frames pass.
TEST_F(AnimatorTest, TriggerWithoutTransitionWaitsForAStateThatHasOne) {
  animator.addState("Idle", turn("idle", 1.0f, true));
  animator.addState("Ready", turn("ready", 1.0f, true));
  animator.addState("Fire", turn("fire", 1.0f, false));
  animator.addTransition("Ready", "Fire").onTrigger("Shoot").crossFade(0.0f);
  frames(1);
  animator.setTrigger("Shoot");
  frames(30);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  EXPECT_TRUE(animator.isTriggerSet("Shoot"));

  // The trigger is still pending, so Ready is left on the first frame that looks at its
  // transitions.
  animator.play("Ready");
  frames(1);
  EXPECT_EQ(animator.currentStateName(), "Fire");
  EXPECT_FALSE(animator.isTriggerSet("Shoot"));

  // A reset trigger is gone for good.
  animator.play("Idle");
  animator.setTrigger("Shoot");
  animator.resetTrigger("Shoot");
  animator.play("Ready");
  frames(5);
  EXPECT_EQ(animator.currentStateName(), "Ready");
}

TEST_F(AnimatorTest, ExitTimeTransitionsAndAnyStateTransitions) {
  animator.addState("Reload", turn("reload", 0.5f, false));
  animator.addState("Ready", turn("ready", 1.0f, true));
  animator.addState("Hit", turn("hit", 1.0f, false));
  animator.addTransition("Reload", "Ready").atExitTime(1.0f).crossFade(0.0f);
  animator.addAnyStateTransition("Hit").onTrigger("Hit").crossFade(0.0f);
  // 0.4 s of a 0.5 s clip is 0.8, short of the exit time of 1. The next 0.15 s carry it past.
  run(0.4);
  EXPECT_EQ(animator.currentStateName(), "Reload");
  run(0.15);
  EXPECT_EQ(animator.currentStateName(), "Ready");

  // Ready was entered at 0.5 s. Looping states report the running cycle; exit times
  // see the whole count.
  run(1.25);
  // 0.05 s were already spent in Ready, so 1.30 passes of its 1 s loop have run: the running cycle
  // reads 0.30 and the total 1.30.
  EXPECT_NEAR(animator.normalizedTime(), 0.30f, 0.02f);
  EXPECT_NEAR(animator.totalNormalizedTime(), 1.30f, 0.02f);

  animator.setTrigger("Hit");
  frames(1);
  EXPECT_EQ(animator.currentStateName(), "Hit");
  animator.setTrigger("Hit");  // any-state transitions skip the state they lead to
  frames(1);
  // Had Hit been entered again, its time would be back at 0.
  EXPECT_GT(animator.normalizedTime(), 0.0f);
  // The second trigger found no transition to take, so it is not used up.
  EXPECT_TRUE(animator.isTriggerSet("Hit"));
}

TEST_F(AnimatorTest, ParametersGateTransitions) {
  animator.addState("Idle", turn("idle", 1.0f, true));
  animator.addState("Walk", turn("walk", 1.0f, true));
  animator.addTransition("Idle", "Walk").when("Speed", ConditionMode::Greater, 0.1f).crossFade(0.0f);
  // IfNot passes once the parameter has been set to false.
  animator.addTransition("Walk", "Idle").when("Moving", ConditionMode::IfNot).crossFade(0.0f);
  frames(3);
  EXPECT_EQ(animator.currentStateName(), "Idle");  // a parameter never set fails its test
  animator.setFloat("Speed", 2.0f);
  animator.setBool("Moving", true);
  frames(1);
  EXPECT_EQ(animator.currentStateName(), "Walk");
  // Both change before the next frame, so Walk is left and Idle's own condition no longer holds.
  animator.setBool("Moving", false);
  animator.setFloat("Speed", 0.0f);
  frames(1);
  EXPECT_EQ(animator.currentStateName(), "Idle");
}

// Each clip has a single key and so holds one angle, which makes the arm's yaw show the blend
// weight alone.
TEST_F(AnimatorTest, CrossFadeBlendsFromTheStateBeingLeft) {
  auto left = std::make_shared<AnimationClip>("left", 1.0f, true);
  left->rotation("Arm", 0.0f, Vec3(0, -60, 0));
  auto right = std::make_shared<AnimationClip>("right", 1.0f, true);
  right->rotation("Arm", 0.0f, Vec3(0, 60, 0));
  animator.addState("Left", left);
  animator.addState("Right", right);
  animator.addTransition("Left", "Right").onTrigger("Go").crossFade(0.5f);
  frames(2);
  animator.setTrigger("Go");
  frames(1);
  EXPECT_TRUE(animator.isInTransition());
  // While a fade runs, the current state is still the one being left and the target is reported as
  // the next.
  EXPECT_EQ(animator.currentStateName(), "Left");
  EXPECT_EQ(animator.nextStateName(), "Right");
  run(0.25);  // halfway through the fade
  // Half of -60 and half of 60 give 0.
  EXPECT_NEAR(yawOf(arm.transform()), 0.0f, 3.0f);
  // 0.55 s have now passed since the fade began, longer than its 0.5 s.
  run(0.3);
  EXPECT_FALSE(animator.isInTransition());
  EXPECT_EQ(animator.currentStateName(), "Right");
  EXPECT_NEAR(yawOf(arm.transform()), 60.0f, 0.01f);
}

TEST_F(AnimatorTest, AFadeInterruptingAFadeStartsFromThePoseOnScreen) {
  for (auto [name, yaw] : {std::pair{"Left", -60.0f}, std::pair{"Right", 60.0f}, std::pair{"Up", 0.0f}}) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
    clip->rotation("Arm", 0.0f, Vec3(0, yaw, 0));
    // Position is keyed as well, at -1, 1 and 0, so that the interrupted fade is checked for more
    // than rotation.
    clip->position("Arm", 0.0f, Vec3(0, yaw / 60.0f, 0));
    animator.addState(name, clip);
  }
  frames(1);
  animator.crossFade("Right", 0.5f);
  run(0.25);
  float midway = yawOf(arm.transform());
  EXPECT_NEAR(midway, 0.0f, 3.0f);
  animator.crossFade("Up", 1.0f);
  frames(1);  // no jump back to either state's pose
  // One frame is at most a sixtieth of this 1 s fade, so the arm must still be about where the
  // first fade had brought it. A jump to Right would read 60.
  EXPECT_NEAR(yawOf(arm.transform()), midway, 1.0f);
  EXPECT_EQ(animator.currentStateName(), "Up");  // nothing left to report but the target
  // Together with the frame above this outlasts the 1 s fade, so only Up's pose is left.
  run(1.0);
  EXPECT_FALSE(animator.isInTransition());
  EXPECT_NEAR(yawOf(arm.transform()), 0.0f, 0.01f);
  EXPECT_NEAR(arm.transform().localPosition().y, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassIncludingLoops) {
  struct Case {
    bool loop;
    float at;
    double run;
    int expected;
  };
  // 1 s clips; at 0 on a loop fires on entry and on every wrap.
  const Case cases[] = {{false, 0.5f, 2.0, 1}, {true, 0.25f, 3.0, 3}, {true, 0.0f, 2.5, 3}, {false, 1.0f, 1.5, 1}};
  // Worked through: an event at 0.25 on a loop falls at 0.25, 1.25 and 2.25 within 3 s; one at 0
  // falls at 0, 1 and 2 within 2.5 s; one at the very end of a clip that does not loop still
  // fires, once.
  for (const Case& c : cases) {
    auto clip = turn("reload", 1.0f, c.loop);
    clip->event(c.at, "OnDummyMag");
    // Adding a state under a name already in use puts the new clip in its place, so every case
    // plays its own.
    animator.addState("Reload", clip);
    animator.play("Reload");
    // Reset after play() and before any frame: the event at 0 is sent while frames run, so it is
    // still counted.
    counter.mags = 0;
    run(c.run);
    EXPECT_EQ(counter.mags, c.expected) << "loop " << c.loop << " at " << c.at;
  }
}

TEST_F(AnimatorTest, AFarFigureIsPosedOnFewerFramesAndKeepsItsClockAndEvents) {
  struct Case {
    float distance;
    float zoom;
    int every;  // frames between pose writes
  };
  // What counts is distance divided by zoom: 100 at zoom 4 is treated like 25 and posed every
  // frame, while 200 at zoom 4 is like 50 and posed every second frame.
  const Case cases[] = {{0.0f, 1.0f, 1},  {29.0f, 1.0f, 1}, {45.0f, 1.0f, 2}, {59.0f, 1.0f, 2},
                        {61.0f, 1.0f, 4}, {400.0f, 1.0f, 4}, {100.0f, 4.0f, 1}, {200.0f, 4.0f, 2}};
  GameObject& eye = rt().createObject("Eye");
  animator.viewer = eye.transform();
  // The arm turns 90 degrees a second, 1.5 per frame, so each pose written changes the yaw and can
  // be counted. The 48 frames last 0.8 s and never reach the wrap at 2 s.
  auto clip = turn("sway", 2.0f, true, 180.0f);
  clip->event(0.5f, "OnDummyMag");
  animator.addState("Sway", clip);
  for (const Case& c : cases) {
    eye.transform().setPosition({0, 0, c.distance});
    animator.viewerZoom = c.zoom;
    EXPECT_EQ(animator.poseEvery(), c.every) << c.distance << " m";
    animator.play("Sway");
    counter.mags = 0;
    int writes = 0;
    // Starts from the pose the previous case left, so the write on entering the state is counted
    // when it moves the arm.
    float last = yawOf(arm.transform());
    for (int f = 0; f < 48; ++f) {
      frames(1);
      float now = yawOf(arm.transform());
      if (now != last) ++writes;
      last = now;
    }
    // Entering the state shows at once, then one frame in `every`.
    EXPECT_NEAR(writes, 48 / c.every, 1) << c.distance << " m";
    // 0.8 s of a 2 s clip is 0.4 in each case: the clock advances on frames that write no pose
    // too.
    EXPECT_NEAR(animator.normalizedTime(), 48.0f / 60.0f / 2.0f, 1e-3f) << c.distance << " m";
    EXPECT_EQ(counter.mags, 1) << c.distance << " m";
  }
  // Far away, a jump to another state is still shown on the frame it happens.
  auto hold = std::make_shared<AnimationClip>("hold", 1.0f, true);
  // Both keys are equal, so the yaw is -45 at whatever time the state is sampled.
  hold->rotation("Arm", 0.0f, Vec3(0, -45, 0)).rotation("Arm", 1.0f, Vec3(0, -45, 0));
  animator.addState("Hold", hold);
  animator.play("Hold");
  frames(1);
  EXPECT_NEAR(yawOf(arm.transform()), -45.0f, 0.01f);
  // No viewer: every frame, as before.
  animator.viewer = {};
  EXPECT_EQ(animator.poseEvery(), 1);
}

// An event is sent only when playback itself passes its time, not when that time is skipped.
TEST_F(AnimatorTest, EventsSkippedByDisablingOrJumpingDoNotFire) {
  auto clip = turn("reload", 1.0f, false);
  clip->event(0.5f, "OnDummyMag");
  animator.addState("Reload", clip);
  run(0.2);
  animator.setEnabled(false);
  // Long enough to pass 0.5 s if the clock still ran while disabled.
  run(1.0);
  EXPECT_EQ(counter.mags, 0);
  // Playback resumes where it stopped, so the event is still ahead.
  animator.setEnabled(true);
  // Played time is now 0.4 s, just short of the event; the next 0.2 s pass it.
  run(0.2);
  EXPECT_EQ(counter.mags, 0);
  run(0.2);
  EXPECT_EQ(counter.mags, 1);

  animator.play("Reload", 0.8f);  // jumping over 0.5 doesn't send it
  run(0.5);
  EXPECT_EQ(counter.mags, 1);
}

TEST_F(AnimatorTest, AnEventHandlerMaySwitchStateOrDestroyTheObject) {
  auto clip = turn("reload", 1.0f, true);
  // Both events share one time, so they fall due in the same update and the first handler runs
  // before the second is sent.
  clip->event(0.1f, "OnDummyMag").event(0.1f, "OnStep");
  animator.addState("Reload", clip);
  animator.addState("Ready", turn("ready", 1.0f, true));
  // Runs in the middle of the animator's event pass, so the animator has to cope with its state
  // changing under it.
  counter.onMag = [&] { animator.play("Ready"); };
  run(0.2);
  EXPECT_EQ(animator.currentStateName(), "Ready");
  EXPECT_EQ(counter.steps, 0);  // the rest of the left state's pass is dropped

  animator.play("Reload");
  counter.onMag = [&] { rt().destroy(root); };
  Ref<GameObject> gone(root);
  // After this the root, its children and both components are gone, so the fixture's references
  // must not be used again; only the Ref can be asked.
  run(0.2);
  EXPECT_FALSE(gone);
}

TEST_F(AnimatorTest, MissingChildIsLoggedOnceAndSkippedUntilItAppears) {
  auto clip = std::make_shared<AnimationClip>("reach", 1.0f, true);
  clip->rotation("Arm", 0.0f, Vec3(0, 30, 0));
  clip->rotation("Arm/Finger", 0.0f, Vec3(0, 45, 0));
  animator.addState("Reach", clip);
  log::Capture capture;
  run(0.5);
  EXPECT_NEAR(yawOf(arm.transform()), 30.0f, 0.01f);  // the other tracks still play
  int reports = 0;
  // Adds 1 for each warning that names the missing path; 30 frames must give a single one.
  for (const auto& w : capture.warnings()) reports += w.find("Arm/Finger") != std::string::npos;
  EXPECT_EQ(reports, 1);

  GameObject& finger = rt().createObject("Finger", &arm.transform());
  // The path is tried again while it is missing, so a child added late is posed on the next frame
  // without replaying the state.
  frames(1);
  EXPECT_NEAR(yawOf(finger.transform()), 45.0f, 0.01f);

  // A cached child that leaves the hierarchy is looked up again, not written.
  finger.transform().setParent(nullptr);
  // A neutral rotation makes a stray write visible: the yaw would read 45.
  finger.transform().setLocalRotation(kIdentityRotation);
  frames(2);
  EXPECT_NEAR(yawOf(finger.transform()), 0.0f, 0.01f);
  // Another object at the same path takes over the track.
  GameObject& other = rt().createObject("Finger", &arm.transform());
  frames(1);
  EXPECT_NEAR(yawOf(other.transform()), 45.0f, 0.01f);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePoseAlone) {
  animator.addState("Turn", turn("turn", 1.0f, true));
  run(0.5);
  // Runs twice: first the component is disabled, then the whole object is made inactive.
  for (bool viaObject : {false, true}) {
    if (viaObject) root.setActive(false);
    else animator.setEnabled(false);
    // The ragdoll takes over and moves the parts itself.
    arm.transform().setLocalEulerAngles(Vec3(0, -10, 0));
    run(0.3);
    EXPECT_NEAR(yawOf(arm.transform()), -10.0f, 0.01f) << "via object " << viaObject;
    // Both switches go back on, so the second round starts from a running animator.
    root.setActive(true);
    animator.setEnabled(true);
  }
}

TEST_F(AnimatorTest, SpeedScalesTimeAndTimeScaleZeroFreezesScaledAnimators) {
  struct Case {
    float animatorSpeed;
    float stateSpeed;
    float timeScale;
    AnimatorUpdateMode mode;
    float expected;  // normalized time after 0.25 s of real frames
  };
  // The expected value is 0.5 s times both speeds and the time scale, divided by the 2 s length:
  // 0.5 x 2 x 1.5 / 2 = 0.75. Unscaled mode leaves the time scale out, and a negative speed holds
  // the clip at its start instead of running it backwards.
  const Case cases[] = {{1, 1, 1, AnimatorUpdateMode::Normal, 0.25f},
                        {2, 1, 1, AnimatorUpdateMode::Normal, 0.5f},
                        {2, 1.5f, 1, AnimatorUpdateMode::Normal, 0.75f},
                        {1, 1, 0, AnimatorUpdateMode::Normal, 0.0f},
                        {1, 1, 0.5f, AnimatorUpdateMode::Normal, 0.125f},
                        {1, 1, 0, AnimatorUpdateMode::UnscaledTime, 0.25f},
                        {-3, 1, 1, AnimatorUpdateMode::Normal, 0.0f}};
  for (const Case& c : cases) {
    animator.addState("Turn", turn("turn", 2.0f, false), c.stateSpeed);
    animator.play("Turn");
    animator.speed = c.animatorSpeed;
    animator.updateMode = c.mode;
    rt().time().setTimeScale(c.timeScale);
    run(0.5);  // 0.5 s of a 2 s clip at speed 1 is 0.25
    EXPECT_NEAR(animator.normalizedTime(), c.expected, 0.01f)
        << "speed " << c.animatorSpeed << "x" << c.stateSpeed << " scale " << c.timeScale;
  }
}

TEST_F(AnimatorTest, BadStateMachineInputIsReportedNotFatal) {
  log::Capture capture;
  frames(2);  // no states at all
  EXPECT_EQ(animator.currentStateName(), "");
  EXPECT_TRUE(capture.contains("has no states"));

  // A state without a clip is still a state: it can be entered, and it has no pose to write.
  animator.addState("Empty", nullptr);
  animator.addTransition("Empty", "Nowhere").onTrigger("Go");
  // Asking for an unknown state is logged and leaves the animator to start in Empty as usual.
  animator.play("Nowhere");
  EXPECT_TRUE(capture.contains("Nowhere"));
  animator.setTrigger("Go");
  // The trigger's transition leads to a state that does not exist, so the animator stays where it
  // is.
  frames(3);
  EXPECT_EQ(animator.currentStateName(), "Empty");
  EXPECT_TRUE(capture.contains("unknown state 'Nowhere'"));
}

}  // namespace
}  // namespace rl::test
