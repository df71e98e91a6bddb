#pragma once
// The interface's language files: data/lang/NN.xml, one per language, NN its two-digit
// number (01 English, 05 Arabic ...). Each is
//   <Language ID="n" LANG="name"> <Text key="PLAY">JOUER</Text> ... </Language>
// where the child elements' names mean nothing; only their `key` and their text count.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rl {

inline constexpr const char* kLanguageFolder = "lang";
inline constexpr int kMaxLanguages = 99;
// The language every other file must cover, key for key.
inline constexpr int kReferenceLanguage = 1;

// A language file as read: its declared number and name and its key → text pairs in file
// order (duplicates kept, so a check can name them).
struct LanguageFile {
  int id = -1;
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;
};

// The file name of language n ("07.xml").
std::string languageFileName(int number);
// Index = language number; entry 0 is empty (no language 0). The list runs from 01 up
// to the first number with no file.
std::vector<std::filesystem::path> languageFileList(const std::filesystem::path& dataDir);
// Parses one file; on a fault, nullopt and `problem` says what, with the line.
std::optional<LanguageFile> readLanguageFile(const std::filesystem::path& file, std::string& problem);
// Every fault of the language folder, each naming its file (and key); empty when clean
// (and when there is no language folder: the texts then show their English keys).
std::vector<std::string> languageFileFaults(const std::filesystem::path& dataDir);

}  // namespace rl
