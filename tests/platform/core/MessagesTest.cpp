/*
 * Tests messages sent to components by name, at once or after a delay. Each component type lists
 * its methods in a table; a send looks the message up on every component of the object and returns
 * how many took it. Typed messages have their argument checked by the compiler, while a bare
 * MessageId is checked on arrival, with errors going to the log. Delayed calls run on scaled game
 * time, can be cancelled and end with their object.
 */
#include "RuntimeFixture.h"

#include "platform/core/Log.h"

namespace rl::test {
namespace {

namespace msgs {
// The template argument fixes what the message carries and the string is what it is looked up by,
// so MessageId("Scale") reaches the same method as Scale.
inline constexpr Message<> Hit{"Hit"};
inline constexpr Message<int> Count{"Count"};
inline constexpr Message<float> Scale{"Scale"};
inline constexpr Message<std::string> Say{"Say"};
inline constexpr Message<Ref<GameObject>> Point{"Point"};
inline constexpr Message<bool> Flag{"Flag"};
inline constexpr Message<> Extra{"Extra"};
}  // namespace msgs

// Keeps the last value received for each kind of argument, so a test can tell both that a message
// arrived and that its value came through intact.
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

  // Ties each message to its method. The parameter type has to fit the message, as the constructor
  // checks on MessageTable::Entry below show.
  RL_MESSAGES(Receiver, {msgs::Hit, &Receiver::Hit}, {msgs::Count, &Receiver::Count},
              {msgs::Scale, &Receiver::Scale}, {msgs::Say, &Receiver::Say},
              {msgs::Point, &Receiver::Point}, {msgs::Flag, &Receiver::Flag})
};

class DerivedReceiver : public Receiver {
 public:
  int extra = 0;
  void Extra() { ++extra; }
  // Adds one entry on top of the base table; messages listed by Receiver still reach a
  // DerivedReceiver.
  RL_MESSAGES_DERIVED(DerivedReceiver, Receiver, {msgs::Extra, &DerivedReceiver::Extra})
};

// A send, a delayed call or a table entry with another argument type does not compile
// (tests/compile_fail builds the same mistakes and expects the compiler to refuse them).
template <class M, class... V>
concept Sendable = requires(GameObject& o, M m, V... v) { o.sendMessage(m, v...); };
static_assert(Sendable<Message<>> && Sendable<Message<int>, int> && Sendable<Message<bool>, bool>);
// Only these conversions are wanted: a string literal for a std::string, and an object pointer for
// a Ref.
static_assert(Sendable<Message<std::string>, const char*> &&
              Sendable<Message<Ref<GameObject>>, GameObject*> &&
              Sendable<Message<Ref<GameObject>>, Ref<GameObject>>);
// C++ would quietly convert int to float or bool to int in an ordinary call; a typed send refuses
// that, as well as a missing or surplus argument.
static_assert(!Sendable<Message<int>, float> && !Sendable<Message<int>, bool> &&
              !Sendable<Message<float>, int> && !Sendable<Message<std::string>, int> &&
              !Sendable<Message<bool>, std::string> && !Sendable<Message<int>> &&
              !Sendable<Message<>, int>);
static_assert(std::is_constructible_v<MessageTable::Entry, Message<int>, void (Receiver::*)(int)>);
static_assert(std::is_constructible_v<MessageTable::Entry, Message<std::string>,
                                      void (Receiver::*)(const std::string&)>);
static_assert(
    !std::is_constructible_v<MessageTable::Entry, Message<float>, void (Receiver::*)(int)>);
static_assert(!std::is_constructible_v<MessageTable::Entry, Message<>, void (Receiver::*)(int)>);
static_assert(!std::is_constructible_v<MessageTable::Entry, Message<int>, void (Receiver::*)()>);
template <class M>
concept Invokable = requires(Receiver& r, M m) { r.invoke(m, 0.5f); };
// A delayed call carries no argument, so only messages without one can be invoked.
static_assert(Invokable<Message<>> && !Invokable<Message<int>>);

using MessagesTest = RuntimeFixture;

TEST_F(MessagesTest, DeliversEachArgumentKindToEveryComponentThatHasTheMethod) {
  GameObject& o = rt().createObject("o");
  auto& a = o.addComponent<Receiver>();
  auto& b = o.addComponent<DerivedReceiver>();
  GameObject& other = rt().createObject("other");

  // Both components list Hit, so the count is 2; Extra below is listed by the derived one alone
  // and gives 1.
  EXPECT_EQ(o.sendMessage(msgs::Hit), 2);
  o.sendMessage(msgs::Count, 4);
  o.sendMessage(MessageId("Scale"), 2);  // by a name from data, an int reaches a float parameter
  o.sendMessage(msgs::Say, "hello");
  o.sendMessage(msgs::Point, &other);
  o.sendMessage(msgs::Flag, true);
  EXPECT_EQ(o.sendMessage(msgs::Extra), 1);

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
  EXPECT_EQ(o.sendMessage(MessageId("NoSuchMethod")), 0);
  EXPECT_TRUE(capture.errors().empty());
  // The result is still 0; the option only adds a log entry saying that nobody took the message.
  EXPECT_EQ(o.sendMessage(MessageId("NoSuchMethod"), {}, SendOptions::RequireReceiver), 0);
  EXPECT_TRUE(capture.contains("no receiver"));
}

// Names known only at run time (scene data) are checked when they arrive.
TEST_F(MessagesTest, WrongArgumentByNameIsReportedAndSkipped) {
  GameObject& o = rt().createObject("o");
  auto& r = o.addComponent<Receiver>();
  log::Capture capture;
  EXPECT_EQ(o.sendMessage(MessageId("Count"), std::string("four")), 0);
  EXPECT_EQ(o.sendMessage(MessageId("Count")), 0);
  EXPECT_EQ(r.lastInt, 0);
  // One error for the text sent to an int method and one for the argument left out; neither call
  // ran the method, so lastInt kept its 0.
  EXPECT_EQ(capture.errors().size(), 2u);
  EXPECT_EQ(o.sendMessage(MessageId("Hit"), 3), 1)
      << "an argument to a method that takes none is dropped";
}

TEST_F(MessagesTest, BroadcastReachesActiveDescendantsOnly) {
  GameObject& root = rt().createObject("root");
  GameObject& on = rt().createObject("on", &root.transform());
  GameObject& off = rt().createObject("off", &root.transform());
  auto& a = on.addComponent<Receiver>();
  auto& b = off.addComponent<Receiver>();
  off.setActive(false);
  // The root has no receiver of its own and the switched-off child is skipped, which leaves one
  // delivery.
  EXPECT_EQ(root.broadcastMessage(msgs::Hit), 1);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 0);
  EXPECT_EQ(off.sendMessage(msgs::Hit), 0) << "inactive objects get no messages";
}

TEST_F(MessagesTest, InvokeFiresOnceAfterItsDelayInScaledTime) {
  auto& r = rt().createObject("o").addComponent<Receiver>();
  r.invoke(msgs::Hit, 0.5f);
  EXPECT_TRUE(r.isInvoking(msgs::Hit));
  // The call is due at 0.5 s: still pending at 0.45 s, done by 0.55 s.
  seconds(0.45);
  EXPECT_EQ(r.hits, 0);
  seconds(0.1);
  EXPECT_EQ(r.hits, 1);
  EXPECT_FALSE(r.isInvoking(msgs::Hit));
  seconds(1.0);
  EXPECT_EQ(r.hits, 1);

  r.invoke(msgs::Hit, 0.5f);
  // Two seconds pass at scale 0 without using up any of the delay, so the call still needs its
  // full 0.5 s once the scale is back at 1.
  rt().time().setTimeScale(0.0f);
  seconds(2.0);
  EXPECT_EQ(r.hits, 1) << "paused game time holds delayed calls";
  rt().time().setTimeScale(1.0f);
  seconds(0.6);
  EXPECT_EQ(r.hits, 2);
}

TEST_F(MessagesTest, CancelInvokeStopsPendingAndRepeatingCalls) {
  auto& r = rt().createObject("o").addComponent<Receiver>();
  r.invoke(msgs::Hit, 0.5f);
  r.cancelInvoke(msgs::Hit);
  seconds(1.0);
  EXPECT_EQ(r.hits, 0);

  r.invokeRepeating(msgs::Hit, 0.1f, 0.25f);
  // The first delay and the repeat interval are separate: 0.1, then every 0.25 s. The fourth call
  // would be due at 0.85.
  seconds(0.62);  // at 0.1, 0.35, 0.6
  EXPECT_EQ(r.hits, 3);
  // Without a message it drops every pending call of this component.
  r.cancelInvoke();
  seconds(1.0);
  EXPECT_EQ(r.hits, 3);
  EXPECT_FALSE(r.isInvoking());
}

// The first name has no method and the second needs an int that a delayed call cannot supply. Each
// is refused with one error when invoke is called, and nothing is left pending.
TEST_F(MessagesTest, InvokeOfUnknownOrArgumentTakingMethodIsRefused) {
  auto& r = rt().createObject("o").addComponent<Receiver>();
  log::Capture capture;
  r.invoke(MessageId("Nope"), 0.1f);
  r.invoke(MessageId("Count"), 0.1f);
  EXPECT_FALSE(r.isInvoking());
  EXPECT_EQ(capture.errors().size(), 2u);
}

TEST_F(MessagesTest, InvokeDiesWithItsObject) {
  GameObject& o = rt().createObject("o");
  o.addComponent<Receiver>().invoke(msgs::Hit, 0.5f);
  rt().destroy(o);
  seconds(1.0);  // would crash or fire on a dead component if kept
  EXPECT_EQ(rt().objectCount(), 0u);
}

}  // namespace
}  // namespace rl::test
