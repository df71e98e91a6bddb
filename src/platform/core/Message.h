#pragma once
// Messages by name. A component type lists the methods that may be called by name in a
// static table (name → invoker); names are interned to ids once, so a send costs one
// lookup in each receiving type's table.
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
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
  MessageId(std::string_view name);
  MessageId(const char* name) : MessageId(std::string_view(name)) {}
  MessageId(const std::string& name) : MessageId(std::string_view(name)) {}
  uint32_t value() const { return value_; }
  const std::string& name() const;
  bool operator==(const MessageId&) const = default;

 private:
  uint32_t value_ = 0;
};

enum class SendOptions { DontRequireReceiver, RequireReceiver };

class MessageTable {
 public:
  // Calls the method; false when the argument can't be passed to it.
  using Invoker = std::function<bool(Component&, const MessageArg&)>;

  struct Entry {
    std::string_view name;
    Invoker invoke;
    bool takesArgument = false;

    template <class C>
    Entry(std::string_view n, void (C::*fn)()) : name(n) {
      invoke = [fn](Component& c, const MessageArg&) {
        (static_cast<C&>(c).*fn)();
        return true;
      };
    }
    template <class C, class A>
    Entry(std::string_view n, void (C::*fn)(A)) : name(n), takesArgument(true) {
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
//   RL_MESSAGES(Door, {"Open", &Door::Open}, {"Lock", &Door::Lock})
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
