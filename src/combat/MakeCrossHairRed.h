#pragma once
// The crosshair's aim aid: red while an enemy soldier is under it (white otherwise, and
// always white over a companion), and with auto-shoot switched on it pulls the trigger of
// the weapon in hand by itself — every frame, so the weapon's own rate and magazine decide
// when rounds come out. A grenade is never thrown by it. On the player object.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class WeaponRack;

class MakeCrossHairRed : public Component {
 public:
  static constexpr uint32_t kIgnoredLayer = 2;  // debris: shells, grenades

  float range = 50000.0f;
  Ref<GameObject> CrossHairImage;  // the crosshair's root; its images below it are painted
  float screen_width_mid = 0.0f, screen_height_mid = 0.0f;
  bool IsAutoShootAllowed = false;  // written by the in-game GUI's toggle
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

  // Paints `color` on the object's image and every image below it.
  void SetColor(GameObject& object);
  // Whatever is under the crosshair now is an enemy it may shoot.
  bool onTarget() const { return onTarget_; }

  void Start() override;
  void Update() override;

 private:
  bool targetUnderCrosshair() const;

  Ref<WeaponRack> rack_;
  bool onTarget_ = false;
};

}  // namespace rl
