// The main menu's language handlers: the interface language of the language panel, and
// the package-language arrows of the settings screen.
#include "audio/Messages.h"
#include "meta/main_menu_1.h"

#include "common/Language_Changer_Manager.h"
#include "common/PrefKeys.h"
#include "meta/SetLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

void main_menu_1::language_selection_panel(int n) {
  prefs().setInt(PrefKeys::language_selected.name, n);
  // The settings screen's package language follows: its list is the same languages.
  prefs().setInt(PrefKeys::LangNum.name, n);
  if (Language_Changer_Manager::instance) Language_Changer_Manager::instance->language_has_been_changed();
  show(languages_panel, false);
  // Shown again, the main panel's labels read the new language at once.
  show(main_menu_panel, false);
  show(main_menu_panel, true);
  sound(msg::audio::Click);
}

void main_menu_1::showPackageLanguage(int n) {
  if (n >= 1 && n < static_cast<int>(PackageLangObjs.size()) && PackageLangObjs[n])
    if (auto* button = PackageLangObjs[n]->getComponent<SetLanguage>()) button->apply();
  for (auto& button : PackageLangObjs)
    if (button) button->setActive(false);
  if (n >= 1 && n < static_cast<int>(PackageLangObjs.size()) && PackageLangObjs[n])
    PackageLangObjs[n]->setActive(true);
}

void main_menu_1::stepPackageLanguage(int step) {
  const int last = static_cast<int>(PackageLangObjs.size()) - 1;
  if (last < 1) return;
  int n = prefs().getInt(PrefKeys::LangNum.name, PrefKeys::LangNum.first) + step;
  if (n > last) n = 1;
  if (n < 1) n = last;
  prefs().setInt(PrefKeys::LangNum.name, n);
  showPackageLanguage(n);
  // The settings screen is shown again so its labels read the language just applied.
  if (setting_menu_panel && setting_menu_panel->activeSelf()) {
    show(setting_menu_panel, false);
    show(setting_menu_panel, true);
  }
  sound(msg::audio::Click);
}

void main_menu_1::LangUpButtonPressed() { stepPackageLanguage(1); }
void main_menu_1::LangDownButtonPressed() { stepPackageLanguage(-1); }

void main_menu_1::SetLangFromPref() {
  // With no package position saved yet, the package stays on the interface language.
  const int interfaceLanguage = prefs().getInt(PrefKeys::language_selected.name, PrefKeys::language_selected.first);
  showPackageLanguage(prefs().getInt(PrefKeys::LangNum.name, interfaceLanguage));
}

}  // namespace rl
