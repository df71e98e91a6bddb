/*
 * Casts a ray through the middle of the screen each frame and lets what it meets decide the
 * crosshair's colour and whether auto-shoot fires. Update first gets the verdict from
 * targetUnderCrosshair, then sets color, then may fire, and last paints the image tree through
 * SetColor. The nearest hit alone counts, so cover in front of an enemy keeps the crosshair white.
 */
#include "combat/MakeCrossHairRed.h"

#include "combat/CharacterDamage.h"
#include "combat/CrosshairTarget.h"
#include "combat/LocationDamage.h"
#include "combat/WeaponBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace rl {

void MakeCrossHairRed::Start() {
  screen_width_mid = static_cast<float>(Screen::width / 2);
  screen_height_mid = static_cast<float>(Screen::height / 2);
  rack_ = getComponent<WeaponRack>();
}

void MakeCrossHairRed::SetColor(GameObject& object) {
  if (auto* image = object.getComponent<Image>()) image->color = color;
  for (std::size_t i = 0; i < object.transform().childCount(); ++i)
    if (Transform* child = object.transform().child(i)) SetColor(child->gameObject());
}

bool MakeCrossHairRed::targetUnderCrosshair() const {
  const Camera* camera = Camera::main();
  PhysicsWorld* physics = runtime().findSystem<PhysicsWorld>();
  if (!camera || !physics) return false;
  // The screen's centre as it is now (a window can change size).
  const Vec2 centre{static_cast<float>(Screen::width / 2), static_cast<float>(Screen::height / 2)};
  const Camera::Ray ray = camera->screenPointToRay(centre);
  // The mask has each bit set but one: ~(1u << 2) clears bit 2, so debris can't hide a target
  // behind it.
  const auto hit = physics->raycast(ray.origin, ray.direction, range, ~(1u << kIgnoredLayer));
  if (!hit || !hit->gameObject) return false;
  const GameObject& part = *hit->gameObject;
  // A CrosshairTarget counts at once, without the tag and soldier tests below.
  if (part.getComponent<CrosshairTarget>()) return true;
  if (part.tag() != "Flesh" || !part.getComponent<LocationDamage>()) return false;
  const CharacterDamage* soldier = part.getComponentInParent<CharacterDamage>();
  return soldier && !soldier->IsCompanion && !soldier->isDead();
}

void MakeCrossHairRed::Update() {
  if (CrossHairImage)
    if (auto* root = CrossHairImage->getComponent<Image>(); root && root->enabled()) root->setEnabled(false);
  onTarget_ = targetUnderCrosshair();
  color = onTarget_ ? Vec4{1.0f, 0.0f, 0.0f, 1.0f} : Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  // This calls Fire directly, past the weapon's trigger-input step, so Fire's own gates hold back
  // the calls that come too early.
  if (onTarget_ && IsAutoShootAllowed && rack_)
    if (GameObject* held = rack_->currentObject())
      if (auto* weapon = held->getComponent<WeaponBehavior>(); weapon && !weapon->IsGernade) weapon->Fire();
  if (CrossHairImage) SetColor(*CrossHairImage);
}

}  // namespace rl
