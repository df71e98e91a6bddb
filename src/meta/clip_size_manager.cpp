#include "meta/clip_size_manager.h"

#include "meta/game_data.h"
#include "platform/core/GameObject.h"

namespace rl {

void clip_size_manager::Start() {
  const int n = game_data::instance().ist_clip_size;
  set_bullet_active(n);
  last_time_bullets = n;
}

void clip_size_manager::set_bullet_active(int numbers) {
  if (numbers < last_time_bullets && fired_bullet_anim) {
    // Shown again from the start, even if it was still up.
    fired_bullet_anim->setActive(false);
    fired_bullet_anim->setActive(true);
  }
  for (std::size_t i = 1; i < bullets.size(); ++i)
    if (bullets[i]) bullets[i]->setActive(numbers >= static_cast<int>(i));
}

}  // namespace rl
