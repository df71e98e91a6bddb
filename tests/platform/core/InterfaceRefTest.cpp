/*
 * Exercises a reference that is used through an interface but lives and dies with the component
 * behind it. One test wraps a known component, the other searches an object for an implementer;
 * both then destroy the target, run a frame and expect the reference to read empty.
 */
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"

namespace rl::test {
namespace {

class Counter {
 public:
  virtual ~Counter() = default;
  virtual void count() = 0;
};

// Counter is no Component itself, so component() has to lead back from the interface to this
// object's Component side.
class Tally : public Component, public Counter {
 public:
  int counted = 0;
  void count() override { ++counted; }
};

class Bystander : public Component {};

using InterfaceRefTest = RuntimeFixture;

TEST_F(InterfaceRefTest, ReachesTheComponentThroughItsInterfaceUntilItIsDestroyed) {
  GameObject& o = rt().createObject("o");
  Tally& tally = o.addComponent<Tally>();
  InterfaceRef<Counter> ref(&tally);
  ASSERT_TRUE(ref);
  ref->count();
  EXPECT_EQ(tally.counted, 1);
  EXPECT_EQ(ref.component(), &tally);

  rt().destroy(tally);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(ref.component(), nullptr);
}

TEST_F(InterfaceRefTest, FindsTheImplementerOnAnObjectOrNothing) {
  GameObject& plain = rt().createObject("plain");
  plain.addComponent<Bystander>();
  EXPECT_FALSE(InterfaceRef<Counter>::on(plain));

  GameObject& counting = rt().createObject("counting");
  // The component added first does not implement Counter, so the search has to look past it.
  counting.addComponent<Bystander>();
  Tally& tally = counting.addComponent<Tally>();
  InterfaceRef<Counter> found = InterfaceRef<Counter>::on(counting);
  ASSERT_TRUE(found);
  EXPECT_EQ(found.component(), &tally);

  rt().destroy(counting);
  frames(1);
  EXPECT_FALSE(found);
}

}  // namespace
}  // namespace rl::test
