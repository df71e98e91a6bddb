/*
 * Each showing moves the duration into originalTime and reuses timeToLoad as the elapsed clock,
 * which Update advances until it passes the duration.
 */
#include "meta/fake_loading.h"

#include "meta/preloadingscene.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace rl {

void fake_loading::OnEnable() {
  if (buttonToLoad) {
    buttonToLoad->fillMethod = Image::FillMethod::Horizontal;
    buttonToLoad->setFillAmount(0.0f);
  }
  canRun = true;
  // The duration has to be saved before the clock is zeroed.
  originalTime = timeToLoad;
  timeToLoad = 0.0f;
}

void fake_loading::Update() {
  if (!canRun) return;
  timeToLoad += runtime().time().deltaTime();
  // A bar with no duration is full at once.
  const float fill = originalTime > 0.0f ? std::min(timeToLoad / originalTime, 1.0f) : 1.0f;
  if (buttonToLoad) buttonToLoad->setFillAmount(fill);
  if (timeToLoad > originalTime) {
    // Cleared first, so one showing calls now_start at most once.
    canRun = false;
    if (preloadingscene_script) preloadingscene_script->now_start();
  }
}

}  // namespace rl
