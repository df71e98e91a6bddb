#pragma once
// The two magazines of a held weapon during a reload: the one seated in the weapon and the
// fresh one the hand brings up. The reload clip's events swap them: "OnDummyMag" when the
// spent magazine has dropped away (the fresh one shows, the seated one hides),
// "OffDummyMag" when the fresh one is home (the seated one shows again, the fresh one
// hides). Sits on the weapon model the reload animates.
#include "combat/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;

class DummyMagHadler : public Component {
 public:
  Ref<GameObject> MyMag;
  Ref<GameObject> MyDummyMag;

  void OnDummyMag();
  void OffDummyMag();

  RL_MESSAGES(DummyMagHadler, {msg::combat::OnDummyMag, &DummyMagHadler::OnDummyMag},
              {msg::combat::OffDummyMag, &DummyMagHadler::OffDummyMag})
};

}  // namespace rl
