#pragma once
// The on/off picture of the music or sound switch: shows `on` or `off` and colours the
// switch's image by the saved switch ("yes" means off), when made and when shown.
// "sprite_swap" / "sprite_swap2" (sent by the menu after a flip) show it again and set
// the music / sound volume to match: 0 when off, full when on.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class Image;

class sprite_switch : public Component {
 public:
  bool isMusic = false;
  Ref<GameObject> on;
  Ref<GameObject> off;
  Ref<Image> image;  // this object's image when unset
  Vec4 OnBg{0.18f, 0.64f, 0.30f, 1.0f};
  Vec4 OffBg{0.26f, 0.29f, 0.33f, 1.0f};

  void Awake() override { show(); }
  void OnEnable() override { show(); }
  void sprite_swap();
  void sprite_swap2();

  // Whether the saved switch shows as off.
  bool showsOff() const;

  RL_MESSAGES(sprite_switch, {msg::meta::sprite_swap, &sprite_switch::sprite_swap},
              {msg::meta::sprite_swap2, &sprite_switch::sprite_swap2})

 private:
  void show();
  void showKey(const char* key);
};

}  // namespace rl
