/*
 * Turns voice_lines.json into a table of decoded clips and their texts. loadVoiceLines walks the
 * two sections and hands each entry to readLine, which checks it in steps and stops at the first
 * failure. Problems are gathered as text in the table's faults instead of being thrown, so one bad
 * entry leaves the others usable. shippedVoiceLines keeps one table for the whole process and logs
 * its faults.
 */
#include "audio/VoiceLines.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace rl {

using Json = nlohmann::json;

// Compares clip pointers, not contents. The null test has to come first, because a line whose file
// failed holds a null clip and would otherwise match. The result refers into the table or to a
// static empty string, so it must not outlive the table.
const std::string& VoiceLineTable::textOf(const AudioClip* clip) const {
  static const std::string none;
  if (!clip) return none;
  for (const auto& [name, lines] : lists)
    for (const VoiceLine& l : lines)
      if (l.clip.get() == clip) return l.text;
  for (const auto& [name, line] : single)
    if (line.clip.get() == clip) return line.text;
  return none;
}

namespace {

// One {"file", "text"} entry; the file must be a plain name inside the voice folder.
VoiceLine readLine(const Json& j, const std::filesystem::path& folder, const std::string& where,
                   std::vector<std::string>& faults) {
  VoiceLine line;
  if (!j.is_object()) {
    faults.push_back(where + ": not an object");
    return line;
  }
  if (auto t = j.find("text"); t != j.end() && t->is_string()) line.text = t->get<std::string>();
  auto f = j.find("file");
  if (f == j.end() || !f->is_string()) {
    faults.push_back(where + ": no \"file\"");
    return line;
  }
  const std::filesystem::path name(f->get<std::string>());
  // Only a bare name passes: "a.wav" is accepted, while "sub/a.wav" has a parent path and is
  // refused.
  if (name.empty() || name.has_parent_path() || name.is_absolute() || name == "." || name == "..") {
    faults.push_back(where + ": \"" + name.string() + "\" is not a file name in the voice folder");
    return line;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(folder / name, ec)) {
    faults.push_back(where + ": " + (folder / name).string() + " is missing");
    return line;
  }
  auto clip = AudioClip::load((folder / name).string());
  if (!clip || clip->empty())
    faults.push_back(where + ": " + name.string() + " could not be decoded");
  else
    line.clip = std::move(clip);
  return line;
}

}  // namespace

VoiceLineTable loadVoiceLines(const std::filesystem::path& dataDir) {
  VoiceLineTable table;
  const auto path = dataDir / "voice_lines.json";
  std::ifstream in(path);
  if (!in) {
    table.faults.push_back(path.string() + " can't be opened");
    return table;
  }
  // The false turns off parse exceptions; broken JSON comes back as a discarded value, tested
  // next.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    table.faults.push_back(path.string() + " is not a JSON object");
    return table;
  }
  const auto folder = dataDir / "voice";
  if (auto l = j.find("lists"); l != j.end() && l->is_object())
    for (const auto& [name, entries] : l->items()) {
      if (!entries.is_array()) {
        table.faults.push_back("lists." + name + ": not a list");
        continue;
      }
      auto& lines = table.lists[name];
      // A failed entry is still added, with a null clip, so later lines keep their positions;
      // play_mans_left picks its clip by index.
      for (std::size_t i = 0; i < entries.size(); ++i)
        lines.push_back(readLine(entries[i], folder, "lists." + name + "[" + std::to_string(i) + "]", table.faults));
    }
  if (auto s = j.find("single"); s != j.end() && s->is_object())
    for (const auto& [name, entry] : s->items())
      table.single[name] = readLine(entry, folder, "single." + name, table.faults);
  return table;
}

const VoiceLineTable& shippedVoiceLines() {
  // A static local is initialised once, even when threads race here, so the faults are logged
  // once.
  static const VoiceLineTable table = [] {
    VoiceLineTable t = loadVoiceLines(dataDirectory());
    for (const std::string& f : t.faults) log::warn("voice lines: {}", f);
    return t;
  }();
  return table;
}

}  // namespace rl
