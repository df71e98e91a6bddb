/*
 * Reads a JSON file into a list of non-empty strings, kept in file order. A read or parse failure
 * gives an empty list and a log line instead of an exception.
 */
#include "meta/LoadingTips.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>


namespace rl {

std::vector<std::string> loadLoadingTips(const std::filesystem::path& file) {
  std::vector<std::string> tips;
  const std::string name = file.string();
  std::string error;
  std::optional<std::string> text = readDataFile(file, error);
  if (!text) {
    log::warn("{}: {}; the loading screens show no tips", name, error);
    return tips;
  }
  // The `false` turns off parse exceptions; broken text yields a discarded value, which is tested
  // below.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  // Only an object is searched; for anything else the checks below stop before `list` is
  // dereferenced.
  auto list = json.is_object() ? json.find("tips") : json.end();
  if (json.is_discarded() || !json.is_object() || list == json.end() || !list->is_array()) {
    log::warn("{}: expected {{\"tips\": [texts]}}; the loading screens show no tips", name);
    return tips;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& tip = (*list)[i];
    // An empty string is logged and dropped like a non-text entry; the logged index counts from 0.
    if (tip.is_string() && !tip.get<std::string>().empty())
      tips.push_back(tip.get<std::string>());
    else
      log::warn("{}: tip {} is not a text; left out", name, i);
  }
  return tips;
}

}  // namespace rl
