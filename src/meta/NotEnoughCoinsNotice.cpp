#include "meta/NotEnoughCoinsNotice.h"

#include "audio/Messages.h"
#include "meta/ShopActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace rl {

void NotEnoughCoinsNotice::OnEnable() {
  if (runtime().findWithTag("Player")) runtime().time().setTimeScale(0.0f);
}

void NotEnoughCoinsNotice::OkPressed() {
  shop::sound(runtime(), msg::audio::Click);
  // The clock runs again unless the panel it returns to (the store) holds it.
  if (runtime().findWithTag("Player")) runtime().time().setTimeScale(1.0f);
  if (prev_panel) prev_panel->setActive(true);
  gameObject().setActive(false);
}

}  // namespace rl
