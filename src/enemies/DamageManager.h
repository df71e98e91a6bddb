#pragma once
// Hit points of a thing the enemies' projectiles can break (a crate, a fence, a parked
// car): each hit may play a sound where it stands; at 0 or below it leaves its effect,
// under the object named "parent" when there is one, and goes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace rl {

class AudioClip;
class GameObject;

class DamageManager : public Component {
 public:
  int HP = 100;
  std::vector<std::shared_ptr<AudioClip>> HitSound;
  std::string Effect;  // left where it stood
  Ref<GameObject> parent;

  void ApplyDamage(int damage);

  void Start() override;

 private:
  bool broken_ = false;  // a second hit in the frame it broke leaves no second effect
};

}  // namespace rl
