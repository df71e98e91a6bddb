/*
 * show starts a line and its countdown; Update moves the bar away from raised panels, then runs
 * the countdown and hides the bar at its end.
 */
#include "hud/SubtitleBar.h"

#include "common/Langauge_Changer_UI_Text.h"
#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace rl {

void SubtitleBar::show(const std::string& line, double seconds) {
  if (prefs().getInt(PrefKeys::Subtitles.name, PrefKeys::Subtitles.first) == 0) return;
  // A rejected call leaves any line already showing, and its time, untouched.
  if (line.empty() || !std::isfinite(seconds) || seconds <= 0.0) return;
  line_ = line;
  remaining_ = seconds + 0.25;  // a beat longer than the clip, to finish reading
  // The subtitle reads in the player's language (the English line is its key).
  if (text) Langauge_Changer_UI_Text::on(*text).show(line_);
  setVisible(true);
}

void SubtitleBar::keepClearOfPanels() {
  bool up = false;
  for (const auto& p : raisedOver) up = up || (p && p->activeInHierarchy());
  // Acts only on a change. As raised_ starts false, the first change is always a raise, so the
  // resting height is read below before anything overwrites it.
  if (up == raised_) return;
  raised_ = up;
  for (GameObject* o : {plate.get(), text ? &text->gameObject() : nullptr}) {
    auto* rect = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    if (!lowKnown_) {
      loweredY_ = rect->anchoredPosition.y;
      lowKnown_ = true;
    }
    // Anchor 0 is the top edge and 1 the bottom. Plate and text share one height, taken from the
    // first of them that has a RectTransform.
    const float anchorY = up ? 0.0f : 1.0f;
    rect->anchorMin.y = rect->anchorMax.y = anchorY;
    rect->anchoredPosition.y = up ? raisedY : loweredY_;
  }
}

void SubtitleBar::Update() {
  // Runs before the early return, so the bar is already in place when a line starts.
  keepClearOfPanels();
  if (remaining_ <= 0.0) return;
  remaining_ -= runtime().time().unscaledDeltaTime();
  if (remaining_ <= 0.0) {
    remaining_ = 0.0;
    line_.clear();
    setVisible(false);
  }
}

void SubtitleBar::setVisible(bool visible) {
  if (plate) plate->setActive(visible);
  if (text) text->gameObject().setActive(visible);
}

}  // namespace rl
