#pragma once
// The gun post's own HUD, up while the machine gun is on its mount: a ring sight round
// the crosshair, the barrel's heat under it (a bar from green through amber to red,
// "OVERHEATED" blinking while the gun is locked), and the mount's arc: a traverse scale
// under the kill counter and an elevation scale beside the sight, each with a marker
// where the gun points and its end lit red while the gun stands against that stop.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class GunHeat;
class GunMount;
class Image;
class RectTransform;
class WeaponRack;

class MountedGunHud : public Component {
 public:
  Ref<GunMount> mount;
  Ref<WeaponRack> rack;

  Ref<GameObject> panel;  // everything below, shown while mounted
  Ref<Image> heatFill;
  Ref<GameObject> overheatedLabel;
  Ref<RectTransform> traverseMarker;
  float traverseHalfWidth = 200.0f;  // marker travel either side of the scale's middle
  Ref<Image> leftStop, rightStop;
  Ref<RectTransform> elevationMarker;
  float elevationHalfHeight = 80.0f;
  Ref<Image> topStop, bottomStop;

  // The heat of the weapon in hand, if it heats.
  GunHeat* heldHeat() const;

  void LateUpdate() override;

 private:
  int shown_ = -1;
  double lockedSince_ = -1.0;
};

}  // namespace rl
