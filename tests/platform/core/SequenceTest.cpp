/*
 * Checks how coroutine sequences started on a component wait, resume, nest and stop. The bodies
 * append a word to a shared log when they get past a wait, and the tests step frames or seconds
 * through the fixture and then count those words. A body runs inside startSequence up to its first
 * wait and afterwards moves on only as frames are stepped, so counts read between two steps hold
 * still.
 */
#include "RuntimeFixture.h"

namespace rl::test {
namespace {

class Sequencer : public Component {
 public:
  std::vector<std::string> steps;

  Sequence Scaled(double s) {
    steps.push_back("scaled:begin");
    co_await Seconds(s);
    steps.push_back("scaled:end");
  }
  Sequence Real(double s) {
    co_await RealSeconds(s);
    steps.push_back("real:end");
  }
  Sequence Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      steps.push_back("frame");
    }
  }
  Sequence Inner() {
    co_await Seconds(0.5);
    steps.push_back("inner");
  }
  Sequence Outer() {
    co_await Inner();
    steps.push_back("outer");
  }
  Sequence Forever() {
    for (;;) {
      co_await NextFrame();
      steps.push_back("tick");
    }
  }
};

class SequenceTest : public RuntimeFixture {
 protected:
  Sequencer& make() { return rt().createObject("seq").addComponent<Sequencer>(); }
  static int count(const Sequencer& s, const std::string& step) {
    return static_cast<int>(std::count(s.steps.begin(), s.steps.end(), step));
  }
};

TEST_F(SequenceTest, ScaledWaitFreezesAtTimeScaleZeroRealWaitDoesNot) {
  Sequencer& s = make();
  s.startSequence(s.Scaled(1.0));
  s.startSequence(s.Real(1.0));
  EXPECT_EQ(s.steps, std::vector<std::string>{"scaled:begin"}) << "runs at once to its first wait";
  rt().time().setTimeScale(0.0f);
  // At scale 0 these 1.2 s complete the real wait of 1.0 s but add nothing to the scaled one,
  // which still needs its whole second once the scale is back at 1.
  seconds(1.2);
  EXPECT_EQ(count(s, "real:end"), 1);
  EXPECT_EQ(count(s, "scaled:end"), 0);
  rt().time().setTimeScale(1.0f);
  seconds(1.1);
  EXPECT_EQ(count(s, "scaled:end"), 1);
}

TEST_F(SequenceTest, SlowMotionStretchesScaledWaits) {
  Sequencer& s = make();
  rt().time().setTimeScale(0.25f);
  s.startSequence(s.Scaled(0.5));
  // Half a scaled second at quarter speed takes 0.5 / 0.25 = 2.0 real seconds: 1.9 s yields 0.475,
  // and another 0.2 s brings it to 0.525.
  seconds(1.9);
  EXPECT_EQ(count(s, "scaled:end"), 0);
  seconds(0.2);
  EXPECT_EQ(count(s, "scaled:end"), 1);
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
  Sequencer& s = make();
  s.startSequence(s.Frames(3));
  EXPECT_EQ(count(s, "frame"), 0);
  frames(1);
  EXPECT_EQ(count(s, "frame"), 1);
  // Only two waits are left, so the three surplus frames must add nothing.
  frames(5);
  EXPECT_EQ(count(s, "frame"), 3);
}

TEST_F(SequenceTest, UntilWaitsForItsCondition) {
  Sequencer& s = make();
  bool ready = false;
  struct Local {
    // The coroutine keeps references, not copies, so the flag must outlive the last check of the
    // condition.
    static Sequence run(Sequencer& s, bool& ready) {
      co_await Until{[&] { return ready; }};
      s.steps.push_back("ready");
    }
  };
  s.startSequence(Local::run(s, ready));
  frames(3);
  EXPECT_EQ(count(s, "ready"), 0);
  ready = true;
  frames(1);
  EXPECT_EQ(count(s, "ready"), 1);
}

TEST_F(SequenceTest, AwaitedSequenceRunsBeforeItsCaller) {
  Sequencer& s = make();
  s.startSequence(s.Outer());
  seconds(0.4);
  EXPECT_TRUE(s.steps.empty());
  seconds(0.2);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, StopByHandleAndByName) {
  Sequencer& s = make();
  SequenceHandle h = s.startSequence(s.Forever());
  s.startSequence("named", s.Frames(100));
  frames(2);
  EXPECT_TRUE(s.isRunning(h));
  s.stopSequence(h);
  s.stopSequence("named");
  EXPECT_FALSE(s.isRunning(h));
  // Counted after both stops, so that any later growth can only come from a sequence that still
  // runs.
  int ticks = count(s, "tick"), framesSeen = count(s, "frame");
  frames(3);
  EXPECT_EQ(count(s, "tick"), ticks);
  EXPECT_EQ(count(s, "frame"), framesSeen);
}

TEST_F(SequenceTest, SequencesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
  Sequencer& s = make();
  s.startSequence(s.Forever());
  frames(2);
  s.gameObject().setActive(false);
  int ticks = count(s, "tick");
  s.gameObject().setActive(true);
  frames(3);
  EXPECT_EQ(count(s, "tick"), ticks) << "reactivation does not resume them";

  // A fresh sequence, so that one is waiting on a frame at the moment its object is destroyed.
  s.startSequence(s.Forever());
  frames(1);
  rt().destroy(s.gameObject());
  frames(3);  // ASan would catch a resumed frame of a freed component
  EXPECT_EQ(rt().objectCount(), 0u);
}

TEST_F(SequenceTest, DisablingTheComponentLeavesItsSequencesRunning) {
  Sequencer& s = make();
  s.startSequence(s.Forever());
  s.setEnabled(false);
  frames(2);
  EXPECT_EQ(count(s, "tick"), 2);
}

TEST_F(SequenceTest, SequenceOnInactiveObjectDoesNotStart) {
  Sequencer& s = make();
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.startSequence(s.Frames(1)));
}

TEST_F(SequenceTest, ASequenceMayStopItself) {
  struct Self : Component {
    int runs = 0;
    SequenceHandle handle;
    Sequence Body() {
      for (;;) {
        ++runs;
        // The first pass runs inside startSequence, before its result is stored in handle, so the
        // second pass is the first that can name itself. The body is still executing when it stops
        // itself: it goes on to the wait below and is not resumed, which leaves runs at 2.
        if (runs == 2) stopSequence(handle);
        co_await NextFrame();
      }
    }
  };
  auto& c = rt().createObject("o").addComponent<Self>();
  c.handle = c.startSequence(c.Body());
  frames(5);
  EXPECT_EQ(c.runs, 2);
}

}  // namespace
}  // namespace rl::test
