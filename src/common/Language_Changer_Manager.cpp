/*
 * Keeps one language's texts in memory and answers text keys from them. Awake registers a single
 * instance on an object that survives scene loads, then load reads the file for the saved language
 * number; the reload message runs the same load again. GetText and GetLogicalText both go through
 * lookUp, which reads the saved number afresh and answers only while that language is the one
 * loaded. With no instance registered, translate and translateLogical hand back the key.
 */
#include "common/Language_Changer_Manager.h"

#include "common/LanguageFiles.h"
#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/BidiText.h"

#include <set>

namespace rl {

void Language_Changer_Manager::Awake() {
  if (objCreated && instance && instance != this) {
    // A table is kept already: this copy goes, the kept one stays the table.
    runtime().destroy(gameObject());
    return;
  }
  instance = this;
  objCreated = true;
  runtime().dontDestroyOnLoad(gameObject());
  if (languageFiles.empty()) languageFiles = languageFileList(dataDirectory());
  load();
}

void Language_Changer_Manager::OnDestroy() {
  // A duplicate removed by Awake never took the registration, so its destruction must leave the
  // kept table's pointer alone.
  if (instance != this) return;
  instance = nullptr;
  objCreated = false;
}

void Language_Changer_Manager::load() {
  Current_Language_Number = prefs().getInt(PrefKeys::language_selected.name, PrefKeys::language_selected.first);
  // The tables are emptied and the version raised before anything can fail, so after a missing or
  // unreadable file labels still see a new version and no text of the former language lingers.
  lang_dictionary.clear();
  key_text_dictionary.clear();
  ++version_;
  const int n = Current_Language_Number;
  if (n < 0 || n >= static_cast<int>(languageFiles.size()) || languageFiles[n].empty()) {
    log::warn("language {}: no language file; texts show their keys", n);
    return;
  }
  std::string problem;
  std::optional<LanguageFile> file = readLanguageFile(languageFiles[n], problem);
  if (!file) {
    log::error("language file '{}' {}; texts show their keys", languageFiles[n].string(), problem);
    return;
  }
  lang_dictionary[file->id] = file->name;
  for (auto& [key, text] : file->entries)
    if (!key_text_dictionary.emplace(key, text).second)
      log::warn("language file '{}': key \"{}\" given twice; the first text is kept", languageFiles[n].string(), key);
}

void Language_Changer_Manager::language_has_been_changed() { load(); }

bool Language_Changer_Manager::lookUp(const std::string& key, std::string& out) {
  // Reading the number here also refreshes what GetText tests for right-to-left shaping. With only
  // id 1 loaded and 5 saved without a reload, the count below is 0 and the lookup fails instead of
  // giving English text.
  Current_Language_Number = prefs().getInt(PrefKeys::language_selected.name, PrefKeys::language_selected.first);
  // The loaded file must be the language asked for: a file declaring another number, or
  // a language changed behind the table's back, finds nothing.
  if (!lang_dictionary.count(Current_Language_Number)) return false;
  auto it = key_text_dictionary.find(key);
  if (it == key_text_dictionary.end()) return false;
  out = it->second;
  return true;
}

std::string Language_Changer_Manager::GetLogicalText(const std::string& key) {
  std::string text;
  if (lookUp(key, text)) return text;
  return developmentBuild ? kUndefined : key;
}

std::string Language_Changer_Manager::GetText(const std::string& key) {
  std::string text;
  if (lookUp(key, text)) return Current_Language_Number == kRightToLeftLanguage ? shapeForDisplay(text) : text;
  return developmentBuild ? kUndefined : key;
}

Language_Changer_Manager& Language_Changer_Manager::ensure(Runtime& runtime) {
  if (instance) return *instance;
  // Inside a scene build it wakes (and loads the shipped files) with the scene.
  return runtime.createObject(kObjectName).addComponent<Language_Changer_Manager>();
}

std::string Language_Changer_Manager::translate(const std::string& key) {
  return instance ? instance->GetText(key) : key;
}

bool Language_Changer_Manager::isKey(const std::string& text) {
  // Built on the first call and kept for the life of the process, so neither a data folder swapped
  // later nor resetStatics changes it. If the reference file can't be read the set stays empty and
  // no text counts as a key.
  static const std::set<std::string> keys = [] {
    std::set<std::string> out;
    std::vector<std::filesystem::path> files = languageFileList(dataDirectory());
    if (files.size() <= static_cast<std::size_t>(kReferenceLanguage)) return out;
    std::string problem;
    if (auto file = readLanguageFile(files[kReferenceLanguage], problem))
      for (auto& entry : file->entries) out.insert(entry.first);
    return out;
  }();
  return !text.empty() && keys.count(text) > 0;
}

std::string Language_Changer_Manager::translateLogical(const std::string& key) {
  return instance ? instance->GetLogicalText(key) : key;
}

void Language_Changer_Manager::resetStatics() {
  instance = nullptr;
  objCreated = false;
  developmentBuild = false;
}

}  // namespace rl
