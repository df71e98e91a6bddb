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
  entry["type"] = PreferenceStore::typeName(static_cast<PreferenceStore::Type>(value.index()));
  if (auto* i = std::get_if<int>(&value)) entry["value"] = *i;
  // Shortest text that reads back as the same float, so 0.1 prints as 0.1.
  else if (auto* f = std::get_if<float>(&value)) entry["value"] = std::stod(fmt::format("{}", *f));
  else entry["value"] = std::get<std::string>(value);
  return entry;
}

bool parseInt(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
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
  if (verb == "dump" && args.size() == 1) {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : store.entries()) all[key] = toJson(value);
    out << all.dump(2) << '\n';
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
    out << (value.is_string() ? value.get<std::string>() : value.dump()) << '\n';
    return kOk;
  }
  if (verb == "set" && args.size() == 4) {
    const std::string &key = args[1], &type = args[2], &text = args[3];
    if (key.empty()) {
      err << "a key cannot be empty\n";
      return kUsage;
    }
    if (type == "int") {
      int v;
      if (!parseInt(text, v)) {
        err << "\"" << text << "\" is not an int\n";
        return kUsage;
      }
      store.setInt(key, v);
    } else if (type == "float") {
      float v;
      if (!parseFloat(text, v)) {
        err << "\"" << text << "\" is not a finite float\n";
        return kUsage;
      }
      store.setFloat(key, v);
    } else if (type == "string") {
      store.setString(key, text);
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
    store.deleteKey(args[1]);
    return kOk;
  }
  err << kUsageText << '\n';
  return kUsage;
}

}  // namespace rl::app
