/*
 * Dresses one button for two uses and wires its press, both decided by the saved answer to the
 * rating question. refresh() does all the work and runs at start and at each enabling, so it has
 * to be repeatable: it finds the label once and replaces the listener instead of adding another.
 */
#include "meta/rate_us_check.h"
#include "audio/Messages.h"

#include "common/Langauge_Changer_UI_Text.h"
#include "common/PrefKeys.h"
#include "common/links.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rl {

void rate_us_check::Start() { refresh(); }
void rate_us_check::OnEnable() { refresh(); }

void rate_us_check::refresh() {
  // The first direct child with a Text becomes the label and is kept for later calls.
  if (!text)
    for (Transform* child : transform().children())
      if (auto* t = child->gameObject().getComponent<Text>()) {
        text = t;
        break;
      }
  const bool rating = prefs().getInt(PrefKeys::yes_no_rate_us, PrefKeys::kRateUsAskFirst) != PrefKeys::kRateUsDeclined;
  if (text) Langauge_Changer_UI_Text::on(*text).show(rating ? "RATE US" : "MORE GAMES");
  if (icon && !rating) icon->color = more_Games;
  if (icon && rating) icon->color = rate_us;
  // One listener however often the button is shown.
  if (auto* button = gameObject().getComponent<Button>()) {
    // This clears listeners added elsewhere too, so others must not hang their own on this
    // button's onClick.
    button->onClick.removeAllListeners();
    Runtime* rt = &runtime();
    button->onClick.addListener([rt] {
      // Read again at the press, so an answer given while the button is up still decides where it
      // leads. The listener captures the runtime and not this component.
      const bool rate = prefs().getInt(PrefKeys::yes_no_rate_us, PrefKeys::kRateUsAskFirst) != PrefKeys::kRateUsDeclined;
      links::ensureLoaded();
      links::open(rate ? links::rate_us_link : links::more_games_link, rate ? "rate-us" : "more-games");
      if (GameObject* camera = rt->findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
    });
  }
}

}  // namespace rl
