#pragma once
// A gift lying in a mission: a crate the player picks up by walking into it. It plays the
// gift sound and gives what it holds — rounds for the weapon in hand, or the flame thrower
// through the scene's switch — shows the crate panel when the scene gave it one, and is
// gone (one pickup a gift).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Collider;
class GameObject;
class Text;
class WeaponRack;

enum class GiftType { nothing = 0, flamer = 1, ammo = 2, medikit = 3 };

class gift : public Component {
 public:
  static constexpr int kAmmoLeast = 30, kAmmoMost = 99;  // rounds an ammunition gift adds

  GiftType giftType = GiftType::ammo;
  Ref<GameObject> Player;
  Ref<WeaponRack> PlayerWeaponComponent;
  // Scene data: the crate panel shown on pickup and the line on it that says what was in it.
  Ref<GameObject> panel;
  Ref<Text> panelCaption;

  bool pickedUp() const { return pickedUp_; }

  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void findPlayer();
  void pickUp();
  bool pickedUp_ = false;
};

}  // namespace rl
