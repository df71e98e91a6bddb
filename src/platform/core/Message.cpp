/*
 * Interns message names to small integer ids and uses those ids to find a component type's method.
 * An id is an index into one process-wide list that only grows, so it stays valid for the whole
 * run but depends on the order names were first seen. The convertArg overloads then decide whether
 * the carried argument fits the method found.
 */
#include "platform/core/Message.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <deque>
#include <unordered_map>

namespace rl {

namespace {

struct Names {
  std::unordered_map<std::string, uint32_t> ids;
  // A deque keeps existing strings in place as it grows, so references returned by
  // MessageId::name() stay valid.
  std::deque<std::string> names{""};  // id 0 is the empty name
};

Names& names() {
  // Built on first use, so ids can be created during static initialisation in any source file.
  static Names n;
  return n;
}

}  // namespace

MessageId::MessageId(std::string_view name) {
  auto& n = names();
  auto it = n.ids.find(std::string(name));
  if (it != n.ids.end()) {
    value_ = it->second;
    return;
  }
  value_ = static_cast<uint32_t>(n.names.size());
  n.names.emplace_back(name);
  n.ids.emplace(std::string(name), value_);
}

const std::string& MessageId::name() const { return names().names[value_]; }

const char* messageArgTypeName(const MessageArg& arg) {
  // The cases follow the order of the alternatives in MessageArg and must change with it.
  switch (arg.index()) {
    case 0: return "nothing";
    case 1: return "bool";
    case 2: return "int";
    case 3: return "float";
    case 4: return "string";
    default: return "object";
  }
}

MessageTable::MessageTable(std::initializer_list<Entry> entries, const MessageTable* parent)
    : parent_(parent) {
  // emplace keeps the first entry when a name is listed twice.
  for (const Entry& e : entries) entries_.emplace(MessageId(e.name).value(), e);
}

const MessageTable::Entry* MessageTable::find(MessageId id) const {
  // The type's own table comes first, so its entry hides a parent's entry of the same name.
  for (const MessageTable* t = this; t; t = t->parent_) {
    auto it = t->entries_.find(id.value());
    if (it != t->entries_.end()) return &it->second;
  }
  return nullptr;
}

bool MessageTable::convertArg(const MessageArg& arg, bool& out) {
  if (auto* b = std::get_if<bool>(&arg)) return out = *b, true;
  return false;
}

bool MessageTable::convertArg(const MessageArg& arg, int& out) {
  if (auto* i = std::get_if<int>(&arg)) return out = *i, true;
  return false;
}

bool MessageTable::convertArg(const MessageArg& arg, float& out) {
  if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
  // An int 3 reaches a float method as 3.0, but a float is never narrowed to an int.
  if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
  return false;
}

bool MessageTable::convertArg(const MessageArg& arg, std::string& out) {
  if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
  return false;
}

bool MessageTable::convertArg(const MessageArg& arg, Ref<GameObject>& out) {
  if (auto* r = std::get_if<Ref<GameObject>>(&arg)) return out = *r, true;
  return false;
}

}  // namespace rl
