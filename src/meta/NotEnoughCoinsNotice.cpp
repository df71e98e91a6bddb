#include "meta/NotEnoughCoinsNotice.h"

#include "meta/ShopActions.h"
#include "platform/core/GameObject.h"

namespace rl {

void NotEnoughCoinsNotice::OkPressed() {
  shop::sound(runtime(), "Click");
  if (prev_panel) prev_panel->setActive(true);
  gameObject().setActive(false);
}

}  // namespace rl
