/*
 * Maps language names to numbers for choosing a language by name. The names are read from the
 * language files on first use and kept until reload; a name's index is its language number, which
 * is what gets saved. Choosing a language saves the number and then has the translation table, if
 * one exists, load again.
 */
#include "common/LocalizationPackage.h"

#include "common/LanguageFiles.h"
#include "common/Language_Changer_Manager.h"
#include "common/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/prefs/PreferenceStore.h"

#include <optional>

namespace rl {

namespace {
// Being optional, the list can tell "not read yet" from "read, but no languages found", so an
// empty folder isn't read again on every call.
std::optional<std::vector<std::string>>& names() {
  static std::optional<std::vector<std::string>> list;
  return list;
}
}  // namespace

void LocalizationPackage::reload() {
  std::vector<std::string> list(1);
  std::vector<std::filesystem::path> files = languageFileList(dataDirectory());
  for (std::size_t n = 1; n < files.size(); ++n) {
    std::string problem;
    std::optional<LanguageFile> file = readLanguageFile(files[n], problem);
    if (!file) log::error("language file '{}' {}; its language can't be chosen", files[n].string(), problem);
    // An unreadable file still takes a slot: if 02 fails, 03 must stay at index 3.
    list.push_back(file ? file->name : std::string());
  }
  names() = std::move(list);
}

const std::vector<std::string>& LocalizationPackage::languages() {
  if (!names()) reload();
  return *names();
}

bool LocalizationPackage::knows(const std::string& name) {
  if (name.empty()) return false;
  for (const std::string& known : languages())
    if (known == name) return true;
  return false;
}

std::string LocalizationPackage::currentLanguage() {
  const int n = prefs().getInt(PrefKeys::language_selected.name, PrefKeys::language_selected.first);
  const auto& list = languages();
  return n > 0 && n < static_cast<int>(list.size()) ? list[n] : std::string();
}

bool LocalizationPackage::setCurrentLanguage(const std::string& name) {
  const auto& list = languages();
  for (std::size_t n = 1; n < list.size(); ++n) {
    if (list[n].empty() || list[n] != name) continue;
    // The number must be saved before the table is told, because its reload takes the language
    // from the saved value.
    prefs().setInt(PrefKeys::language_selected.name, static_cast<int>(n));
    if (Language_Changer_Manager::instance) Language_Changer_Manager::instance->language_has_been_changed();
    return true;
  }
  return false;
}

}  // namespace rl
