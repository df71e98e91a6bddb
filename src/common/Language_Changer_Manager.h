#pragma once
// The interface's translation table: one for the whole process, on an object kept across
// scene loads. It holds the texts of the language in "language_selected", read from that
// language's file (common/LanguageFiles.h), and answers a text's key with its translation.
// Language 5 (Arabic) reads right to left: GetText hands it back shaped and in visual order.
#include "common/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Message.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rl {

class Runtime;

class Language_Changer_Manager : public Component {
 public:
  static constexpr const char* kObjectName = "LanguageChangerManager";
  static constexpr int kRightToLeftLanguage = 5;
  // What a missing key reads as in a development build, so a gap shows on screen.
  static constexpr const char* kUndefined = "Undefined";

  // The registered table, and whether one has been kept already.
  static inline Language_Changer_Manager* instance = nullptr;
  static inline bool objCreated = false;
  // Development builds show "Undefined" for a missing key (release builds show the key).
  static inline bool developmentBuild = false;

  // Index = language number (entry 0 is no language); empty paths are languages with no
  // file. Left empty, the shipped files of the data folder are used.
  std::vector<std::filesystem::path> languageFiles;
  int Current_Language_Number = 1;
  std::map<int, std::string> lang_dictionary;
  std::map<std::string, std::string> key_text_dictionary;

  void Awake() override;
  void OnDestroy() override;

  // The translation of `key` in the current language, shaped for display in language 5;
  // a key the language lacks reads as itself (release) or "Undefined" (development).
  std::string GetText(const std::string& key);
  // The translation in reading order, unshaped: for labels that wrap and shape by line.
  std::string GetLogicalText(const std::string& key);
  // Reloads for the language now in "language_selected".
  void language_has_been_changed();
  bool rightToLeft() const { return Current_Language_Number == kRightToLeftLanguage; }
  // Goes up with every reload, so a label knows its translation is stale.
  int version() const { return version_; }

  // The table, made on its kept object with the shipped language files when there is none.
  static Language_Changer_Manager& ensure(Runtime& runtime);
  // The key translated when a table exists, else the key itself.
  static std::string translate(const std::string& key);
  // The same in reading order, for a label that lays Arabic out itself.
  static std::string translateLogical(const std::string& key);
  // Whether a text is a key of the reference (English) file: labels built with such a
  // text translate themselves.
  static bool isKey(const std::string& text);
  // Tests put the process-wide state back.
  static void resetStatics();

  RL_MESSAGES(Language_Changer_Manager,
              {msg::common::language_has_been_changed, &Language_Changer_Manager::language_has_been_changed})

 private:
  void load();
  bool lookUp(const std::string& key, std::string& out);
  int version_ = 0;
};

}  // namespace rl
