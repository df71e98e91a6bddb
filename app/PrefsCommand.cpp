/*
 * Runs one command on the saved preferences and returns a status: kUsage for malformed input,
 * kFailed for a store or key problem. The store's health is checked before any verb runs; then the
 * verb and its exact argument count pick a branch, and what matches none ends at the usage text.
 * Values leave through toJson and enter through parseInt and parseFloat. Results go to out,
 * complaints to err.
 */
#include "PrefsCommand.h"

#include "App.h"
#include "platform/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <ostream>

namespace rl::app {

namespace {

nlohmann::json toJson(const PreferenceStore::Value& value) {
  nlohmann::json entry;
  // The variant's index is cast straight to Type, so Value's alternatives and Type's enumerators
  // must keep the same order, or entries get the wrong label.
  entry["type"] = PreferenceStore::typeName(static_cast<PreferenceStore::Type>(value.index()));
  if (auto* i = std::get_if<int>(&value)) entry["value"] = *i;
  // Shortest text that reads back as the same float, so 0.1 prints as 0.1.
  else if (auto* f = std::get_if<float>(&value)) entry["value"] = std::stod(fmt::format("{}", *f));
  else entry["value"] = std::get<std::string>(value);
  return entry;
}

bool parseInt(const std::string& text, int& out) {
  // from_chars stops at the first character it can't use, so the end must be reached too: "12x"
  // reads 12, stops at x and is refused. A number too large for int sets ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // "1e99" overflows to infinity and, like "inf" and "nan", is read to its end, so only the
  // isfinite test refuses it. Leading blanks pass here, unlike in parseInt.
  out = std::strtof(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

constexpr const char* kUsageText =
    "usage: ridgeline prefs dump | get KEY | set KEY int|float|string VALUE | delete KEY";

}  // namespace

int runPrefsCommand(PreferenceStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
  if (args.empty()) {
    err << kUsageText << '\n';
    return kUsage;
  }
  const std::string& verb = args[0];
  const bool writes = verb == "set" || verb == "delete";
  using Health = PreferenceStore::Health;
  // An unreadable save stops every verb; a missing one stops only set and delete.
  if (store.health() == Health::Unreadable || (writes && store.health() == Health::NoFile)) {
    err << "ridgeline: " << store.notice() << '\n';
    return kFailed;
  }
  // A write that did not land is a failure, said as the game would say it.
  auto landed = [&](bool ok) {
    if (ok) return kOk;
    err << "ridgeline: not saved: " << (store.notice().empty() ? "see the log" : store.notice()) << '\n';
    return kFailed;
  };
  if (verb == "dump" && args.size() == 1) {
    // Starts as an object because a default json value is null: an empty save prints {}.
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : store.entries()) all[key] = toJson(value);
    // Text another program left in the save may not be UTF-8: it prints with U+FFFD.
    out << all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return kOk;
  }
  if (verb == "get" && args.size() == 2) {
    auto it = store.entries().find(args[1]);
    if (it == store.entries().end()) {
      err << "no key \"" << args[1] << "\" in the save\n";
      return kFailed;
    }
    // The bare value, for scripts: `ridgeline prefs get levels_unlocked` prints 4.
    const nlohmann::json value = toJson(it->second)["value"];
    // A string goes out raw, without JSON quotes or escapes; a float of 2 prints as 2.0.
    out << (value.is_string() ? value.get<std::string>()
                              : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        << '\n';
    return kOk;
  }
  if (verb == "set" && args.size() == 4) {
    const std::string &key = args[1], &type = args[2], &text = args[3];
    // Only set checks the key's encoding; get and delete look it up as given.
    if (key.empty() || !PreferenceStore::validUtf8(key)) {
      err << (key.empty() ? "a key cannot be empty\n" : "a key must be UTF-8\n");
      return kUsage;
    }
    if (type == "int") {
      int v;
      if (!parseInt(text, v)) {
        err << "\"" << text << "\" is not an int\n";
        return kUsage;
      }
      return landed(store.setInt(key, v));
    } else if (type == "float") {
      float v;
      if (!parseFloat(text, v)) {
        err << "\"" << text << "\" is not a finite float\n";
        return kUsage;
      }
      return landed(store.setFloat(key, v));
    } else if (type == "string") {
      if (!PreferenceStore::validUtf8(text)) {
        err << "the text must be UTF-8\n";
        return kUsage;
      }
      return landed(store.setString(key, text));
    } else {
      err << "unknown type \"" << type << "\": use int, float or string\n";
      return kUsage;
    }
    return kOk;
  }
  if (verb == "delete" && args.size() == 2) {
    if (!store.has(args[1])) {
      err << "no key \"" << args[1] << "\" in the save\n";
      return kFailed;
    }
    return landed(store.deleteKey(args[1]));
  }
  err << kUsageText << '\n';
  return kUsage;
}

}  // namespace rl::app
