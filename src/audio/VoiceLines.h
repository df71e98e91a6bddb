#pragma once
// The commander's radio lines as the game ships them: data/voice_lines.json names each
// line's clip (under data/voice/) and its text, which is shown as the subtitle. The
// same table makes the clips (scripts/make_voice_lines.py).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class AudioClip;

struct VoiceLine {
  std::shared_ptr<AudioClip> clip;  // null when its file could not be read
  std::string text;
};

struct VoiceLineTable {
  std::map<std::string, std::vector<VoiceLine>> lists;  // random cues, by field name
  std::map<std::string, VoiceLine> single;              // fixed cues, by field name
  std::vector<std::string> faults;                      // what could not be read, for the log

  // The subtitle of a clip of this table, or empty.
  const std::string& textOf(const AudioClip* clip) const;
};

// Reads the table and decodes its clips. A missing or broken table gives an empty one
// (the cues stay silent) with the reason in `faults`; a line whose clip can't be read
// keeps its text with no clip.
VoiceLineTable loadVoiceLines(const std::filesystem::path& dataDir);

// The shipped table, read once per process from the data folder.
const VoiceLineTable& shippedVoiceLines();

}  // namespace rl
