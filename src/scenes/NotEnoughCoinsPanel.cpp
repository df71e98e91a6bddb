/*
 * Puts together a prompt card with a notice component on its root and an OK button that calls it,
 * then returns the root.
 */
#include "scenes/NotEnoughCoinsPanel.h"

#include "meta/NotEnoughCoinsNotice.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "scenes/ScreenKit.h"

namespace rl {

GameObject& buildNotEnoughCoinsPanel(Runtime& rt, Transform& parent) {
  using namespace screen;
  Card c = prompt(rt, "NotEnoughCoins", parent, kRed, "NOT ENOUGH COINS",
                  "Win missions to earn more coins, then come back for it.");
  NotEnoughCoinsNotice& notice = c.root->addComponent<NotEnoughCoinsNotice>();
  Button& ok = button(rt, "OkButton", c.body->transform(), {0.5f, 1.0f}, {0, -28}, {220, 70}, kGreen, "OK", 32,
                      false, {0.5f, 1.0f});
  // The Ref is checked at the click, so a press after the notice is gone does nothing.
  ok.onClick.addListener([n = Ref<NotEnoughCoinsNotice>(&notice)] {
    if (n) n->OkPressed();
  });
  return *c.root;
}

}  // namespace rl
