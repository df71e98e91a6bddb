#include "RuntimeFixture.h"

#include "platform/core/Log.h"

namespace rl::test {
namespace {

class Receiver : public Component {
 public:
  int hits = 0;
  int lastInt = 0;
  float lastFloat = 0;
  std::string lastText;
  Ref<GameObject> lastObject;
  bool lastFlag = false;

  void Hit() { ++hits; }
  void Count(int n) { lastInt = n; }
  void Scale(float f) { lastFloat = f; }
  void Say(const std::string& s) { lastText = s; }
  void Point(Ref<GameObject> o) { lastObject = o; }
  void Flag(bool b) { lastFlag = b; }

  RL_MESSAGES(Receiver, {"Hit", &Receiver::Hit}, {"Count", &Receiver::Count},
              {"Scale", &Receiver::Scale}, {"Say", &Receiver::Say}, {"Point", &Receiver::Point},
              {"Flag", &Receiver::Flag})
};

class DerivedReceiver : public Receiver {
 public:
  int extra = 0;
  void Extra() { ++extra; }
  RL_MESSAGES_DERIVED(DerivedReceiver, Receiver, {"Extra", &DerivedReceiver::Extra})
};

using MessagesTest = RuntimeFixture;

TEST_F(MessagesTest, DeliversEachArgumentKindToEveryComponentThatHasTheMethod) {
  GameObject& o = rt().createObject("o");
  auto& a = o.addComponent<Receiver>();
  auto& b = o.addComponent<DerivedReceiver>();
  GameObject& other = rt().createObject("other");

  EXPECT_EQ(o.sendMessage("Hit"), 2);
  o.sendMessage("Count", 4);
  o.sendMessage("Scale", 2);  // an int reaches a float parameter
  o.sendMessage("Say", std::string("hello"));
  o.sendMessage("Point", Ref<GameObject>(other));
  o.sendMessage("Flag", true);
  EXPECT_EQ(o.sendMessage("Extra"), 1);

  for (Receiver* r : {static_cast<Receiver*>(&a), static_cast<Receiver*>(&b)}) {
    EXPECT_EQ(r->hits, 1);
    EXPECT_EQ(r->lastInt, 4);
    EXPECT_FLOAT_EQ(r->lastFloat, 2.0f);
    EXPECT_EQ(r->lastText, "hello");
    EXPECT_EQ(r->lastObject.get(), &other);
    EXPECT_TRUE(r->lastFlag);
  }
  EXPECT_EQ(b.extra, 1);
}

TEST_F(MessagesTest, MissingReceiverIsIgnoredUnlessRequired) {
  GameObject& o = rt().createObject("o");
  o.addComponent<Receiver>();
  log::Capture capture;
  EXPECT_EQ(o.sendMessage("NoSuchMethod"), 0);
  EXPECT_TRUE(capture.errors().empty());
  EXPECT_EQ(o.sendMessage("NoSuchMethod", {}, SendOptions::RequireReceiver), 0);
  EXPECT_TRUE(capture.contains("no receiver"));
}

TEST_F(MessagesTest, WrongArgumentIsReportedAndSkipped) {
  GameObject& o = rt().createObject("o");
  auto& r = o.addComponent<Receiver>();
  log::Capture capture;
  EXPECT_EQ(o.sendMessage("Count", std::string("four")), 0);
  EXPECT_EQ(o.sendMessage("Count"), 0);
  EXPECT_EQ(r.lastInt, 0);
  EXPECT_EQ(capture.errors().size(), 2u);
  EXPECT_EQ(o.sendMessage("Hit", 3), 1) << "an argument to a method that takes none is dropped";
}

TEST_F(MessagesTest, BroadcastReachesActiveDescendantsOnly) {
  GameObject& root = rt().createObject("root");
  GameObject& on = rt().createObject("on", &root.transform());
  GameObject& off = rt().createObject("off", &root.transform());
  auto& a = on.addComponent<Receiver>();
  auto& b = off.addComponent<Receiver>();
  off.setActive(false);
  EXPECT_EQ(root.broadcastMessage("Hit"), 1);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 0);
  EXPECT_EQ(off.sendMessage("Hit"), 0) << "inactive objects get no messages";
}

TEST_F(MessagesTest, InvokeFiresOnceAfterItsDelayInScaledTime) {
  auto& r = rt().createObject("o").addComponent<Receiver>();
  r.invoke("Hit", 0.5f);
  EXPECT_TRUE(r.isInvoking("Hit"));
  seconds(0.45);
  EXPECT_EQ(r.hits, 0);
  seconds(0.1);
  EXPECT_EQ(r.hits, 1);
  EXPECT_FALSE(r.isInvoking("Hit"));
  seconds(1.0);
  EXPECT_EQ(r.hits, 1);

  r.invoke("Hit", 0.5f);
  rt().time().setTimeScale(0.0f);
  seconds(2.0);
  EXPECT_EQ(r.hits, 1) << "paused game time holds delayed calls";
  rt().time().setTimeScale(1.0f);
  seconds(0.6);
  EXPECT_EQ(r.hits, 2);
}

TEST_F(MessagesTest, CancelInvokeStopsPendingAndRepeatingCalls) {
  auto& r = rt().createObject("o").addComponent<Receiver>();
  r.invoke("Hit", 0.5f);
  r.cancelInvoke("Hit");
  seconds(1.0);
  EXPECT_EQ(r.hits, 0);

  r.invokeRepeating("Hit", 0.1f, 0.25f);
  seconds(0.62);  // at 0.1, 0.35, 0.6
  EXPECT_EQ(r.hits, 3);
  r.cancelInvoke();
  seconds(1.0);
  EXPECT_EQ(r.hits, 3);
  EXPECT_FALSE(r.isInvoking());
}

TEST_F(MessagesTest, InvokeOfUnknownOrArgumentTakingMethodIsRefused) {
  auto& r = rt().createObject("o").addComponent<Receiver>();
  log::Capture capture;
  r.invoke("Nope", 0.1f);
  r.invoke("Count", 0.1f);
  EXPECT_FALSE(r.isInvoking());
  EXPECT_EQ(capture.errors().size(), 2u);
}

TEST_F(MessagesTest, InvokeDiesWithItsObject) {
  GameObject& o = rt().createObject("o");
  o.addComponent<Receiver>().invoke("Hit", 0.5f);
  rt().destroy(o);
  seconds(1.0);  // would crash or fire on a dead component if kept
  EXPECT_EQ(rt().objectCount(), 0u);
}

}  // namespace
}  // namespace rl::test
