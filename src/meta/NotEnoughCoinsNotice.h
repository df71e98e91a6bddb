#pragma once
// The not-enough-coins notice every purchase screen opens when the balance is short. It
// remembers the panel that opened it ("set_prev_panel") and its OK goes back there.
// Inside a mission the fight stays frozen under it (the store it replaces let go of the
// clock as it closed).
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;

class NotEnoughCoinsNotice : public Component {
 public:
  Ref<GameObject> prev_panel;

  void set_prev_panel(Ref<GameObject> panel) { prev_panel = panel; }
  // OK: a click, the recorded panel on again, the notice off.
  void OkPressed();

  void OnEnable() override;

  RL_MESSAGES(NotEnoughCoinsNotice, {msg::meta::set_prev_panel, &NotEnoughCoinsNotice::set_prev_panel},
              {msg::meta::OkPressed, &NotEnoughCoinsNotice::OkPressed})
};

}  // namespace rl
