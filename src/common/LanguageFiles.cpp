/*
 * Finds, reads and checks the numbered XML language files of a data folder. languageFileList()
 * collects paths up to the first gap, readLanguageFile() turns one file into an ID, a name and key
 * and text pairs, and languageFileFaults() uses both before comparing each language's keys with
 * the reference language's. Lists are indexed by language number, so slot 0 is an empty filler.
 */
#include "common/LanguageFiles.h"

#include "platform/core/DataFile.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdio>
#include <set>
#include <system_error>

namespace rl {

namespace {

// The line of a byte offset, for messages a person can follow into the file.
int lineOf(const std::string& text, std::ptrdiff_t offset) {
  int line = 1;
  for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i)
    if (text[static_cast<std::size_t>(i)] == '\n') ++line;
  return line;
}

std::optional<int> parseNumber(const char* text) {
  if (!text || !*text) return std::nullopt;
  std::string_view s(text);
  int value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be a number: "12a" stops at the letter and is refused, as is a value too
  // large for int.
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string languageFileName(int number) {
  char name[16];
  // Pads to two digits, so 7 gives "07.xml" and 12 gives "12.xml".
  std::snprintf(name, sizeof name, "%02d.xml", number);
  return name;
}

std::vector<std::filesystem::path> languageFileList(const std::filesystem::path& dataDir) {
  // Begins with the empty slot 0, so the size is one more than the number of files found.
  std::vector<std::filesystem::path> files(1);
  const std::filesystem::path folder = dataDir / kLanguageFolder;
  for (int n = 1; n <= kMaxLanguages; ++n) {
    std::filesystem::path file = folder / languageFileName(n);
    std::error_code error;
    // With 01, 02 and 04 present the list ends at 02. The error_code form does not throw, and a
    // path that cannot be examined counts as absent.
    if (!std::filesystem::exists(file, error)) break;
    files.push_back(std::move(file));
  }
  return files;
}

std::optional<LanguageFile> readLanguageFile(const std::filesystem::path& file, std::string& problem) {
  std::optional<std::string> bytes = readDataFile(file, problem);
  if (!bytes) return std::nullopt;
  pugi::xml_document doc;
  // The encoding is named outright so that pugixml does not guess it from the bytes.
  pugi::xml_parse_result parsed = doc.load_buffer(bytes->data(), bytes->size(), pugi::parse_default,
                                                  pugi::encoding_utf8);
  if (!parsed) {
    problem = "is not well-formed XML (line " + std::to_string(lineOf(*bytes, parsed.offset)) + ": " +
              parsed.description() + ")";
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "Language") {
    problem = "has no <Language> root element";
    return std::nullopt;
  }
  LanguageFile out;
  // A missing attribute reads as an empty string in pugixml, which parseNumber() refuses, so
  // absent and malformed IDs end the same way.
  std::optional<int> id = parseNumber(root.attribute("ID").value());
  if (!id) {
    problem = "declares no whole-number ID";
    return std::nullopt;
  }
  out.id = *id;
  out.name = root.attribute("LANG").value();
  for (pugi::xml_node child : root.children()) {
    // Text lying between the elements is passed over.
    if (child.type() != pugi::node_element) continue;
    pugi::xml_attribute key = child.attribute("key");
    // Only a missing key attribute rejects the file; key="" gets through and is reported by
    // languageFileFaults().
    if (!key) {
      problem = "has an element without a key (line " + std::to_string(lineOf(*bytes, child.offset_debug())) + ")";
      return std::nullopt;
    }
    // Pairs stay in file order with repeats kept, which lets the fault check see a key given
    // twice.
    out.entries.emplace_back(key.value(), child.text().get());
  }
  return out;
}

std::vector<std::string> languageFileFaults(const std::filesystem::path& dataDir) {
  std::vector<std::string> faults;
  const std::filesystem::path folder = dataDir / kLanguageFolder;
  std::vector<std::filesystem::path> files = languageFileList(dataDir);
  const std::string where = std::string(kLanguageFolder) + "/";
  // A data folder without languages shows every text in English (the keys are the English
  // words); a language folder without its English file is a fault.
  std::error_code missing;
  if (!std::filesystem::is_directory(folder, missing)) return faults;
  // A size of 1 is the filler alone, meaning that 01.xml was not found.
  if (files.size() <= 1) {
    faults.push_back(where + languageFileName(kReferenceLanguage) + ": no language files (the game shows its keys)");
    return faults;
  }
  // A file past a gap in the numbering would never be found.
  std::error_code error;
  // If the folder cannot be opened, the error_code form yields an end iterator and the loop does
  // not run.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    bool listed = false;
    for (const auto& file : files) listed = listed || file.filename() == name;
    if (!listed)
      faults.push_back(where + name + ": not a language file the game reads (expected " +
                       languageFileName(1) + " to " + languageFileName(static_cast<int>(files.size()) - 1) +
                       " with no gaps)");
  }

  // A slot stays empty where reading failed, and the comparison further down skips it.
  std::vector<std::optional<LanguageFile>> read(files.size());
  for (std::size_t n = 1; n < files.size(); ++n) {
    const std::string name = where + files[n].filename().string();
    std::string problem;
    read[n] = readLanguageFile(files[n], problem);
    if (!read[n]) {
      faults.push_back(name + ": " + problem);
      continue;
    }
    const LanguageFile& f = *read[n];
    if (f.id != static_cast<int>(n))
      faults.push_back(name + ": ID " + std::to_string(f.id) + " but the file is language " + std::to_string(n));
    if (f.name.empty()) faults.push_back(name + ": no LANG name");
    std::set<std::string> seen;
    for (const auto& [key, text] : f.entries) {
      if (key.empty()) faults.push_back(name + ": an empty key");
      // insert() reports false for a key already in the set, so each repeat adds a fault.
      if (!seen.insert(key).second) faults.push_back(name + ": key \"" + key + "\" given twice");
      if (text.empty()) faults.push_back(name + ": key \"" + key + "\" has no text");
    }
  }
  // The failed read is already in the list, and against an empty reference every other file's keys
  // would be called foreign.
  if (!read[kReferenceLanguage]) return faults;
  std::set<std::string> reference;
  for (const auto& entry : read[kReferenceLanguage]->entries) reference.insert(entry.first);
  for (std::size_t n = 1; n < files.size(); ++n) {
    if (n == static_cast<std::size_t>(kReferenceLanguage) || !read[n]) continue;
    const std::string name = where + files[n].filename().string();
    // Sets make each difference appear once, in sorted order, however often a file repeats a key.
    std::set<std::string> keys;
    for (const auto& entry : read[n]->entries) keys.insert(entry.first);
    for (const std::string& key : reference)
      if (!keys.count(key)) faults.push_back(name + ": key \"" + key + "\" is missing");
    for (const std::string& key : keys)
      if (!reference.count(key))
        faults.push_back(name + ": key \"" + key + "\" is not in " + languageFileName(kReferenceLanguage));
  }
  return faults;
}

}  // namespace rl
