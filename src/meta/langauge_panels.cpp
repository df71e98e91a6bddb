/*
 * Shows one page of language buttons at a time, with current_panel naming it. Opening hides all
 * pages and picks one from the saved button number, while the arrows go through flip, which hides
 * the current page and wraps around.
 */
#include "meta/langauge_panels.h"
#include "audio/Messages.h"

#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>

namespace rl {

int langauge_panels::pageOf(int highlighted) {
  // Buttons 1 to 30 have a page: 5 falls on page 1, 6 on page 2.
  if (highlighted < 1 || highlighted > kButtonsPerPage * kLastPage) return 0;
  return (highlighted - 1) / kButtonsPerPage + 1;
}

void langauge_panels::Start() { openHighlightedPage(); }
void langauge_panels::OnEnable() { openHighlightedPage(); }

int langauge_panels::lastPage() const {
  // Four panels give last page 3, and an empty list gives -1, which flip takes as nothing to turn.
  return std::min(kLastPage, static_cast<int>(Panels.size()) - 1);
}

void langauge_panels::openHighlightedPage() {
  for (auto& page : Panels)
    if (page) page->setActive(false);
  const int page = pageOf(prefs().getInt(PrefKeys::LangPrefNew.name, PrefKeys::LangPrefNew.first));
  current_panel = page;
  // Page 0, or one with no panel, leaves everything hidden.
  if (page >= 1 && page < static_cast<int>(Panels.size()) && Panels[page]) Panels[page]->setActive(true);
}

void langauge_panels::flip(int step) {
  const int last = lastPage();
  if (last < 1) return;
  if (current_panel >= 1 && current_panel <= last && Panels[current_panel]) Panels[current_panel]->setActive(false);
  int next = current_panel + step;
  // Wrapping skips page 0. From page 0 itself, forward opens page 1 and back opens the last.
  if (next > last) next = 1;
  if (next < 1) next = last;
  current_panel = next;
  if (Panels[next]) Panels[next]->setActive(true);
  if (GameObject* camera = runtime().findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
}

void langauge_panels::next_lang_btn_click() { flip(1); }
void langauge_panels::prev_lang_btn_click() { flip(-1); }

}  // namespace rl
