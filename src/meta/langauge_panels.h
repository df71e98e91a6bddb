#pragma once
// The language panel's pages of buttons: page 0 holds none, pages 1 to 6 five languages
// each. Shown, it opens on the page of the highlighted button ("LangPrefNew"); the arrows
// flip through the pages there are.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;

class langauge_panels : public Component {
 public:
  static constexpr int kButtonsPerPage = 5;
  static constexpr int kLastPage = 6;

  std::vector<Ref<GameObject>> Panels;
  int current_panel = 0;

  // The page of a highlighted button number (0 when none holds it).
  static int pageOf(int highlighted);

  void Start() override;
  void OnEnable() override;
  void next_lang_btn_click();
  void prev_lang_btn_click();

  RL_MESSAGES(langauge_panels, {msg::meta::next_lang_btn_click, &langauge_panels::next_lang_btn_click},
              {msg::meta::prev_lang_btn_click, &langauge_panels::prev_lang_btn_click})

 private:
  void openHighlightedPage();
  void flip(int step);
  int lastPage() const;
};

}  // namespace rl
