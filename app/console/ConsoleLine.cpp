/*
 * Reads script files into raw lines and cuts one line into words. The two steps are separate: the
 * reader hands back comments and blank lines as they are, and the splitter turns them into an
 * empty word list.
 */
#include "console/ConsoleLine.h"

#include <filesystem>
#include <fstream>

namespace rl::app {

namespace {
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;
constexpr std::size_t kMaxLineBytes = 4096;
}  // namespace

std::optional<std::vector<std::string>> splitConsoleLine(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  if (line.size() > kMaxLineBytes) {
    error = "the line is longer than " + std::to_string(kMaxLineBytes) + " characters";
    return std::nullopt;
  }
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Works inside quotes too; a backslash that ends the line has nothing to escape and is kept as
    // a character.
    if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else if (c == '"') {
      quoted = !quoted;
      // Marks a word even if no character follows, so a pair of quotes with nothing between them
      // gives an empty word.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) {
    error = "a quote is left open";
    return std::nullopt;
  }
  if (inWord) words.push_back(std::move(word));
  if (!words.empty() && words.front().starts_with('#')) words.clear();
  return words;
}

bool readConsoleScript(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = path + ": no such file";
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = path + ": not a regular file";
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxScriptBytes) {
    error = path + ": larger than a script may be (1 MiB)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  // Cleared only after the checks, so a refused script leaves the caller's lines untouched.
  lines.clear();
  // Binary mode can leave a '\r' at the line's end; splitConsoleLine treats it as a space.
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  return true;
}

}  // namespace rl::app
