#pragma once
// The game's localisation package as the settings screen drives it: a list of languages by
// name (the LANG of each language file) and the current one, which is the interface
// language in "language_selected". Setting a language the package knows switches the
// translation table to it; a name it doesn't know changes nothing.
#include <string>
#include <vector>

namespace rl {

class LocalizationPackage {
 public:
  // Index = language number; entry 0 is empty. Read from the language files once.
  static const std::vector<std::string>& languages();
  static bool knows(const std::string& name);
  static std::string currentLanguage();
  // True when the language was known (and is now current).
  static bool setCurrentLanguage(const std::string& name);
  // Reads the names again (tests that swap the data folder).
  static void reload();
};

}  // namespace rl
