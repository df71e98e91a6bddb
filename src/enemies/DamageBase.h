#pragma once
// What every enemy projectile carries: the effect it leaves, who fired it and how hard
// it hits.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class GameObject;

class DamageBase : public Component {
 public:
  std::string Effect;  // the explosion it leaves
  Ref<GameObject> Owner;
  int Damage = 20;
};

}  // namespace rl
