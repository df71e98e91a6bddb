#pragma once
// The flame-thrower switch: the one HUD button that swaps between the flame thrower a gift
// handed out and the weapon the player held before it. It stays hidden until a flame
// thrower has been picked up. One a scene, reached through `instance`.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class WeaponRack;

class FlameThrougher : public Component {
 public:
  static constexpr int kFlameThrowerWeapon = 10;
  // The scene's switch (empty once its scene is gone).
  static Ref<FlameThrougher> instance;

  Ref<GameObject> SwitchBtn;
  Ref<WeaponRack> PlayerWeaponComponent;
  int otherGunNum = 0;  // the weapon to switch back to; 0 until a flame thrower was picked up

  // A flame-thrower gift: remember what is held, show the button, bring the flame thrower up.
  void takeFlameThrower();
  // The button: flame thrower and the weapon held before it, in turn.
  void switchGun();

  void Awake() override;
  void OnEnable() override;
};

}  // namespace rl
