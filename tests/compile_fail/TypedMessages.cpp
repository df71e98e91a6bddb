// The mistakes typed messages exist to catch. Built as it stands it compiles; each
// RL_REFUSE_<CASE> adds one mistake, on a line marked "refused", that must not compile
// (cmake/CheckCompileFails.cmake builds every case and checks the compiler's refusal
// points at that line).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/Messages.h"

#include <string>

namespace rl::compile_check {

inline constexpr Message<int> Count{"Count"};
inline constexpr Message<std::string> Say{"Say"};

class Counter : public Component {
 public:
  void count(int) {}
  void say(const std::string&) {}
  void hit() {}
  void damage(float) {}
  RL_MESSAGES(Counter, {Count, &Counter::count}, {Say, &Counter::say},
              {msg::fpskit::SwitchToRagdoll, &Counter::hit},
              {msg::fpskit::ApplyDamage, &Counter::damage})
};

#ifdef RL_REFUSE_WRONG_METHOD
// A table entry whose method takes another type than the message carries.
class Mismatched : public Component {
 public:
  void count(int) {}
  RL_MESSAGES(Mismatched, {msg::fpskit::ApplyDamage, &Mismatched::count})  // refused
};
#endif

#ifdef RL_REFUSE_NAME_AS_TEXT_IN_A_TABLE
// A name spelt by hand in a table instead of its constant.
class SpeltByHand : public Component {
 public:
  void count(int) {}
  RL_MESSAGES(SpeltByHand, {"Count", &SpeltByHand::count})  // refused
};
#endif

inline void sendAll(GameObject& o, Counter& c) {
  o.sendMessage(Count, 3);
  o.sendMessage(Say, "ten");
  o.sendMessage(msg::fpskit::ApplyDamage, 2.5f, SendOptions::RequireReceiver);
  o.broadcastMessage(msg::fpskit::SwitchToRagdoll);
  c.invoke(msg::fpskit::SwitchToRagdoll, 1.0f);
#ifdef RL_REFUSE_WRONG_ARGUMENT
  o.sendMessage(msg::fpskit::ApplyDamage, "ten");  // refused
#endif
#ifdef RL_REFUSE_NARROWED_ARGUMENT
  o.sendMessage(Count, 2.5f);  // refused
#endif
#ifdef RL_REFUSE_MISSING_ARGUMENT
  o.sendMessage(Count);  // refused
#endif
#ifdef RL_REFUSE_DELAYED_WITH_ARGUMENT
  c.invoke(Count, 1.0f);  // refused
#endif
#ifdef RL_REFUSE_NAME_AS_TEXT
  o.sendMessage("ApplyDamage", 2.5f);  // refused
#endif
#ifdef RL_REFUSE_DELAYED_NAME_AS_TEXT
  c.invoke("SwitchToRagdoll", 1.0f);  // refused
#endif
#ifdef RL_REFUSE_MISSPELT_CONSTANT
  o.sendMessage(msg::fpskit::AplyDamage, 2.5f);  // refused
#endif
}

}  // namespace rl::compile_check
