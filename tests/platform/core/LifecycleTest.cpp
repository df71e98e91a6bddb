/*
 * Pins down the order in which the runtime calls component hooks, and when activation, enabling
 * and destruction take effect. Recorder components append each hook to one global list; a test
 * changes something, steps frames, then takes the list and compares it with the expected sequence.
 * Taking also empties the list, so each comparison covers just what happened since the last one.
 * Later tests cover references to destroyed objects, the fixed step under time scaling, object
 * searches and the layer range.
 */
#include "RuntimeFixture.h"

#include "platform/core/Log.h"

#include <string>
#include <vector>

namespace rl::test {
namespace {

// Shared by all recorders, so calls from different components keep their order relative to each
// other.
std::vector<std::string> g_calls;

// Records every hook it receives as "name:Hook".
class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void Awake() override { log("Awake"); }
  void OnEnable() override { log("OnEnable"); }
  void Start() override { log("Start"); }
  void FixedUpdate() override { log("FixedUpdate"); }
  void Update() override { log("Update"); }
  void LateUpdate() override { log("LateUpdate"); }
  void OnDisable() override { log("OnDisable"); }
  void OnDestroy() override { log("OnDestroy"); }

 private:
  void log(const char* hook) { g_calls.push_back(label_ + ":" + hook); }
  std::string label_;
};

// Overrides no per-frame hook.
class Quiet : public Component {};

class LifecycleTest : public RuntimeFixture {
 protected:
  // The list is global and outlives a test, so it is emptied before each one.
  LifecycleTest() { g_calls.clear(); }
  std::vector<std::string> take() { return std::exchange(g_calls, {}); }
};

using Calls = std::vector<std::string>;

// Awake and OnEnable run inside addComponent, while Start waits for the first frame and comes
// ahead of that frame's FixedUpdate. The second frame shows that Start is not repeated.
TEST_F(LifecycleTest, CreationRunsAwakeEnableThenStartBeforeFirstUpdate) {
  GameObject& o = rt().createObject("o");
  o.addComponent<Recorder>("a");
  EXPECT_EQ(take(), (Calls{"a:Awake", "a:OnEnable"}));
  // 1/50 s frames: exactly one fixed step each.
  rt().stepFrame(0.02);
  EXPECT_EQ(take(), (Calls{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  rt().stepFrame(0.02);
  EXPECT_EQ(take(), (Calls{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, BuilderWakesComponentsAfterItReturns) {
  int seenInAwake = -1;
  struct Reader : Component {
    int* seen;
    int value = 0;
    explicit Reader(int* s) : seen(s) {}
    // Copies the value as it stands at wake time: 0 would mean that Awake ran before the builder
    // had set it, 7 that it ran afterwards.
    void Awake() override { *seen = value; }
  };
  Prefab prefab{"thing", [&](GameObject& root) {
                  auto& r = root.addComponent<Reader>(&seenInAwake);
                  EXPECT_EQ(seenInAwake, -1);  // not awake yet
                  r.value = 7;
                  root.addComponent<Recorder>("p");
                }};
  rt().instantiate(prefab, Vec3(1, 2, 3), kIdentityRotation);
  EXPECT_EQ(seenInAwake, 7);
  EXPECT_EQ(take(), (Calls{"p:Awake", "p:OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationRunsDownTheHierarchyAndBack) {
  GameObject& parent = rt().createObject("parent");
  GameObject& child = rt().createObject("child", &parent.transform());
  parent.addComponent<Recorder>("p");
  child.addComponent<Recorder>("c");
  frames(1);
  take();

  // Switching the parent off reaches the child, parent first, yet leaves the child's own flag on.
  // That is why activeInHierarchy and activeSelf differ below.
  parent.setActive(false);
  EXPECT_EQ(take(), (Calls{"p:OnDisable", "c:OnDisable"}));
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  frames(1);
  EXPECT_TRUE(take().empty()) << "inactive objects get no Update";

  child.setActive(false);  // already off in the hierarchy: nothing runs
  EXPECT_TRUE(take().empty());
  // The child's own flag was cleared in the meantime, so the parent's return does not bring it
  // back; it needs its own setActive(true).
  parent.setActive(true);
  EXPECT_EQ(take(), (Calls{"p:OnEnable"}));
  child.setActive(true);
  EXPECT_EQ(take(), (Calls{"c:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject& o = rt().createObject("o");
  // Must come before addComponent, which on an active object would run Awake at once.
  o.setActive(false);
  o.addComponent<Recorder>("a");
  frames(2);
  EXPECT_TRUE(take().empty());
  o.setActive(true);
  EXPECT_EQ(take(), (Calls{"a:Awake", "a:OnEnable"}));
  rt().stepFrame(0.02);
  EXPECT_EQ(take().front(), "a:Start");
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotEnabledOrUpdated) {
  GameObject& o = rt().createObject("o");
  // Holds the wake-up back until endBuild, so the component can be disabled first. Without the
  // bracket, addComponent would already have run OnEnable.
  rt().beginBuild();
  auto& r = o.addComponent<Recorder>("a");
  r.setEnabled(false);
  rt().endBuild();
  EXPECT_EQ(take(), (Calls{"a:Awake"}));
  frames(1);
  EXPECT_TRUE(take().empty());
  r.setEnabled(true);
  EXPECT_EQ(take(), (Calls{"a:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameChildrenIncluded) {
  GameObject& parent = rt().createObject("parent");
  GameObject& child = rt().createObject("child", &parent.transform());
  parent.addComponent<Recorder>("p");
  child.addComponent<Recorder>("c");
  Ref<GameObject> parentRef(parent), childRef(child);
  frames(1);
  take();

  rt().destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  EXPECT_TRUE(parent.destroyPending());
  frames(1);
  // Only the last four calls are compared, because the list may also hold hooks from earlier in
  // the frame. Both objects are disabled before either is destroyed, parent ahead of child each
  // time.
  auto calls = take();
  Calls tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail, (Calls{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(rt().objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  GameObject& o = rt().createObject("o");
  Ref<GameObject> ref(o);
  rt().destroy(o, 1.0f);
  // 0.9 s falls short of the 1 s delay; the next 0.2 s takes the total to 1.1 s and past it.
  seconds(0.9);
  EXPECT_TRUE(ref);
  seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RefToDestroyedComponentReadsEmptyAndSlotReuseDoesNotRevive) {
  GameObject& o = rt().createObject("o");
  Ref<Quiet> ref(o.addComponent<Quiet>());
  rt().destroy(o);
  frames(1);
  EXPECT_FALSE(ref);
  // Creating a new object and component of the same type gives the runtime the chance to reuse the
  // freed slots, which must not make the old reference point at the newcomer.
  GameObject& other = rt().createObject("other");
  other.addComponent<Quiet>();
  EXPECT_FALSE(ref) << "a reused slot has a new generation";
}

// Ten components without per-frame hooks add nothing to the counts; the one Recorder accounts for
// the 1 in both.
TEST_F(LifecycleTest, OnlyComponentsThatOverrideAHookAreCalledPerFrame) {
  for (int i = 0; i < 10; ++i) rt().createObject("quiet").addComponent<Quiet>();
  rt().createObject("loud").addComponent<Recorder>("r");
  frames(1);
  EXPECT_EQ(rt().hookedCount(1), 1u);
  EXPECT_EQ(rt().hookedCount(0), 1u);
}

TEST_F(LifecycleTest, DisablingDuringUpdateSkipsLaterComponentsSafely) {
  struct Disabler : Component {
    Component* target = nullptr;
    void Update() override { target->setEnabled(false); }
  };
  GameObject& o = rt().createObject("o");
  // Added before the Recorder so that its Update runs first and can still stop the other's Update
  // in the same frame. OnDisable being the last call shows that LateUpdate is skipped too.
  auto& d = o.addComponent<Disabler>();
  auto& r = o.addComponent<Recorder>("r");
  d.target = &r;
  frames(1);
  auto calls = take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:Update"), 0);
  EXPECT_EQ(calls.back(), "r:OnDisable");
}

// With a step of 0.02 s, one second gives 50 steps at full speed, none at scale 0 and 25 at scale
// 0.5. The tolerance of 1 allows for a part of a step carried over.
TEST_F(LifecycleTest, FixedUpdateFollowsScaledTime) {
  struct Counter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto& c = rt().createObject("o").addComponent<Counter>();
  seconds(1.0);
  EXPECT_NEAR(c.n, 50, 1);
  rt().time().setTimeScale(0.0f);
  int before = c.n;
  seconds(1.0);
  EXPECT_EQ(c.n, before);
  rt().time().setTimeScale(0.5f);
  seconds(1.0);
  EXPECT_NEAR(c.n - before, 25, 1);
}

// Slow motion shortens the fixed step with the time scale: the frame after it starts runs a
// step or two, not the rest of a normal step cut into fine ones; and over the slow motion
// the fixed steps still keep up with the scaled clock.
TEST_F(LifecycleTest, AFinerFixedStepTakesOverTheShareOfAStepNotItsLeftoverTime) {
  struct Counter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto& c = rt().createObject("o").addComponent<Counter>();
  Time& time = rt().time();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    time.setTimeScale(1.0f);
    time.setFixedDeltaTime(0.02f);
    frames(2 + i);  // leaves between a sixth and five sixths of a step over
    time.setTimeScale(0.02f);
    time.setFixedDeltaTime(0.0004f);
    const int before = c.n;
    // This frame adds 1/60 * 0.02 = 0.00033 s, less than one fine step. Two normal frames leave
    // 0.0133 s over; kept as time, that would be cut into about 33 steps of 0.0004 s, but kept as
    // a share of a step it is still under one.
    frames(1);
    EXPECT_LE(c.n - before, 2) << "the frame after slow motion starts";
    const double fixedBefore = time.fixedTime();
    frames(120);
    // 120 frames are 2 s of real time and 0.04 s of scaled time, or 100 fine steps; the clock may
    // be off by one step.
    EXPECT_NEAR(time.fixedTime() - fixedBefore, 120 * (1.0 / 60.0) * 0.02, 0.0004 + 1e-6);
  }
}

// The hidden object carries the same tag but is inactive, so neither the tag search nor the name
// search returns it. The parent search begins at the object itself: the gun finds its own
// component, since the player above it has none.
TEST_F(LifecycleTest, FindsByTagTypeAndNameAmongActiveObjects) {
  GameObject& a = rt().createObject("Player");
  a.setTag("Player");
  GameObject& b = rt().createObject("hidden");
  b.setTag("Player");
  b.setActive(false);
  GameObject& c = rt().createObject("gun", &a.transform());
  c.addComponent<Quiet>();
  EXPECT_EQ(rt().findWithTag("Player"), &a);
  EXPECT_EQ(rt().findObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(rt().findObjectOfType<Quiet>(), c.getComponent<Quiet>());
  EXPECT_EQ(rt().find("Player/gun"), &c);
  EXPECT_EQ(rt().find("hidden"), nullptr);
  EXPECT_EQ(a.getComponentInChildren<Quiet>(), c.getComponent<Quiet>());
  EXPECT_EQ(c.getComponentInParent<Quiet>(), c.getComponent<Quiet>());
}

// 31 is the highest layer. The refused 32 leaves the earlier 13 in place and logs the range.
TEST_F(LifecycleTest, LayerOutsideRangeIsRefused) {
  log::Capture capture;
  GameObject& o = rt().createObject("o");
  o.setLayer(13);
  o.setLayer(32);
  EXPECT_EQ(o.layer(), 13);
  EXPECT_TRUE(capture.contains("outside 0..31"));
}

}  // namespace
}  // namespace rl::test
