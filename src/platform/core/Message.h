#pragma once
// Messages by name. A component type lists the methods that may be called by name in a
// static table (name → invoker); names are interned to ids once, so a send costs one
// lookup in each receiving type's table.
//
// In code a message is a Message<Arg> constant, declared once in the receiving folder's
// Messages.h: it carries the name (the one scene data and saves use) and the type of its
// argument, so a table entry or a send with another method or argument type does not
// compile. Names known only at run time (from data) go through an explicit MessageId.
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace rl {

class Component;
class GameObject;

// The single optional argument of a message.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

const char* messageArgTypeName(const MessageArg& arg);

// An interned message name.
class MessageId {
 public:
  MessageId() = default;
  explicit MessageId(std::string_view name);
  explicit MessageId(const char* name) : MessageId(std::string_view(name)) {}
  explicit MessageId(const std::string& name) : MessageId(std::string_view(name)) {}
  uint32_t value() const { return value_; }
  const std::string& name() const;
  bool operator==(const MessageId&) const = default;

 private:
  uint32_t value_ = 0;
};

// The argument types a message may carry; void is none.
template <class Arg>
inline constexpr bool kMessageArgType =
    std::is_void_v<Arg> || std::is_same_v<Arg, bool> || std::is_same_v<Arg, int> ||
    std::is_same_v<Arg, float> || std::is_same_v<Arg, std::string> ||
    std::is_same_v<Arg, Ref<GameObject>>;

// A message as its receivers declare it: its name and the type of its argument.
//   namespace msg::doors { inline constexpr Message<bool> Lock{"Lock"}; }
template <class Arg = void>
class Message {
  static_assert(kMessageArgType<Arg>,
                "a message carries nothing, bool, int, float, std::string or Ref<GameObject>");

 public:
  using Argument = Arg;
  constexpr explicit Message(std::string_view name) : name_(name) {}
  constexpr std::string_view name() const { return name_; }
  MessageId id() const { return MessageId(name_); }

 private:
  std::string_view name_;
};

// What a send of Message<Arg> accepts: the argument's own type; a string may be given as
// anything a std::string is made from, an object as anything a Ref<GameObject> is made from.
template <class Arg, class Value>
concept MessageValueFor =
    !std::is_void_v<Arg> && (std::is_same_v<std::remove_cvref_t<Value>, Arg> ||
                             ((std::is_same_v<Arg, std::string> ||
                               std::is_same_v<Arg, Ref<GameObject>>) &&
                              std::is_constructible_v<Arg, Value>));

enum class SendOptions { DontRequireReceiver, RequireReceiver };

class MessageTable {
 public:
  // Calls the method; false when the argument can't be passed to it.
  using Invoker = std::function<bool(Component&, const MessageArg&)>;

  // One method a message calls. Made from the message's constant, so the method must take
  // what the message carries.
  struct Entry {
    std::string_view name;
    Invoker invoke;
    bool takesArgument = false;

    template <class C>
    Entry(const Message<void>& m, void (C::*fn)()) : name(m.name()) {
      invoke = [fn](Component& c, const MessageArg&) {
        (static_cast<C&>(c).*fn)();
        return true;
      };
    }
    // The method's parameter must be the message's argument type.
    template <class C, class A>
    Entry(const Message<std::remove_cvref_t<A>>& m, void (C::*fn)(A))
        : name(m.name()), takesArgument(true) {
      using Arg = std::remove_cvref_t<A>;
      invoke = [fn](Component& c, const MessageArg& arg) {
        Arg value;
        if (!convertArg(arg, value)) return false;
        (static_cast<C&>(c).*fn)(value);
        return true;
      };
    }
  };

  MessageTable(std::initializer_list<Entry> entries, const MessageTable* parent = nullptr);

  // The entry for a message, searching this type and then the types it derives from.
  const Entry* find(MessageId id) const;
  bool has(MessageId id) const { return find(id) != nullptr; }

  static bool convertArg(const MessageArg& arg, bool& out);
  static bool convertArg(const MessageArg& arg, int& out);
  static bool convertArg(const MessageArg& arg, float& out);
  static bool convertArg(const MessageArg& arg, std::string& out);
  static bool convertArg(const MessageArg& arg, Ref<GameObject>& out);

 private:
  std::unordered_map<uint32_t, Entry> entries_;
  const MessageTable* parent_;
};

}  // namespace rl

// Declares the methods a component type answers by name, e.g.
//   RL_MESSAGES(Door, {msg::doors::Open, &Door::Open}, {msg::doors::Lock, &Door::Lock})
// RL_MESSAGES_DERIVED also answers the messages of the base component type.
#define RL_MESSAGES(Type, ...)                                                    \
  const ::rl::MessageTable* messageTable() const override { return &messages(); } \
  static const ::rl::MessageTable& messages() {                                   \
    static const ::rl::MessageTable table{{__VA_ARGS__}};                         \
    return table;                                                                 \
  }

#define RL_MESSAGES_DERIVED(Type, Base, ...)                                      \
  const ::rl::MessageTable* messageTable() const override { return &messages(); } \
  static const ::rl::MessageTable& messages() {                                   \
    static const ::rl::MessageTable table{{__VA_ARGS__}, &Base::messages()};      \
    return table;                                                                 \
  }
