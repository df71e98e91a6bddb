#pragma once
// The cartridges that show a weapon's magazine upgrade: pip 0 is always there, and each
// level lights one more (pip i shows from level i). A magazine shown smaller than the last
// time plays the spent-round flicker.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;

class clip_size_manager : public Component {
 public:
  std::vector<Ref<GameObject>> bullets;  // the pips, 0 first
  Ref<GameObject> fired_bullet_anim;
  int last_time_bullets = 0;

  void set_bullet_active(int numbers);

  void Start() override;

  RL_MESSAGES(clip_size_manager,
              {msg::meta::set_bullet_active, &clip_size_manager::set_bullet_active})
};

}  // namespace rl
