/*
 * Tests a list of component references that keeps joining order, holds each member once and drops
 * members as they are destroyed. The tests compare live() with the expected pointers after each
 * change, so order and membership are checked together. No test removes a destroyed member by
 * hand.
 */
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/RefList.h"

namespace rl::test {
namespace {

class Member : public Component {};

using RefListTest = RuntimeFixture;

TEST_F(RefListTest, HoldsEachMemberOnceInTheOrderTheyJoined) {
  Member& a = rt().createObject("a").addComponent<Member>();
  Member& b = rt().createObject("b").addComponent<Member>();
  Member& c = rt().createObject("c").addComponent<Member>();
  RefList<Member> list;
  // b joins before a, so the expected order differs from the order of creation.
  EXPECT_TRUE(list.add(b));
  EXPECT_TRUE(list.add(a));
  EXPECT_FALSE(list.add(b)) << "a second add of the same member";
  EXPECT_TRUE(list.add(c));
  EXPECT_EQ(list.live(), (std::vector<Member*>{&b, &a, &c}));
  EXPECT_TRUE(list.contains(a));

  EXPECT_TRUE(list.remove(a));
  EXPECT_FALSE(list.remove(a)) << "no longer in the list";
  EXPECT_FALSE(list.contains(a));
  EXPECT_EQ(list.live(), (std::vector<Member*>{&b, &c}));
  EXPECT_TRUE(list.add(a)) << "joins again, at the end";
  EXPECT_EQ(list.live(), (std::vector<Member*>{&b, &c, &a}));
  list.clear();
  EXPECT_EQ(list.liveCount(), 0u);
}

TEST_F(RefListTest, MembersLeaveAsTheyAreDestroyedWithoutBeingRemoved) {
  GameObject& first = rt().createObject("first");
  GameObject& second = rt().createObject("second");
  GameObject& third = rt().createObject("third");
  RefList<Member> list;
  list.add(first.addComponent<Member>());
  Member& kept = second.addComponent<Member>();
  list.add(kept);
  Member& alone = third.addComponent<Member>();
  list.add(alone);

  // Destroying the object marks its component as leaving too, so live() omits it before any frame
  // has run.
  rt().destroy(first);
  EXPECT_EQ(list.live(), (std::vector<Member*>{&kept, &alone}))
      << "an object to be destroyed at the end of the frame is out at once";
  frames(1);
  EXPECT_EQ(list.liveCount(), 2u) << "and stays out once it is gone";

  rt().destroy(alone);  // the component only; its object stays
  frames(1);
  EXPECT_EQ(list.live(), (std::vector<Member*>{&kept}));
  // The object is the same, but membership belongs to the component, so its replacement has to be
  // added.
  EXPECT_TRUE(list.add(third.addComponent<Member>())) << "a fresh component is a new member";
  EXPECT_EQ(list.liveCount(), 2u);
}

}  // namespace
}  // namespace rl::test
