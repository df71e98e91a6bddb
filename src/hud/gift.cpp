/*
 * Hands out a pickup's contents once, when a collider belonging to a PlayerBody enters its
 * trigger. The player is looked up each frame until found, and again on contact, so one created
 * later is still picked up. The caption key is filled in only when something was really given, and
 * an empty key keeps the panel shut.
 */
#include "hud/gift.h"

#include "audio/Messages.h"
#include "combat/WeaponBehavior.h"
#include "common/Langauge_Changer_UI_Text.h"
#include "hud/FlameThrougher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include <string>

namespace rl {

void gift::findPlayer() {
  if (Player) return;
  if (PlayerBody* body = runtime().findObjectOfType<PlayerBody>()) {
    Player = &body->gameObject();
    PlayerWeaponComponent = body->getComponent<WeaponRack>();
  }
}

void gift::Update() { findPlayer(); }

void gift::OnTriggerEnter(Collider& other) {
  if (pickedUp_) return;
  if (!other.gameObject().getComponentInParent<PlayerBody>()) return;
  findPlayer();
  pickUp();
}

void gift::pickUp() {
  // Set before anything is given, so a second collider of the same player can't collect the gift
  // twice.
  pickedUp_ = true;
  if (Camera* main = Camera::main()) main->gameObject().sendMessage(msg::audio::Gift_Play);
  std::string key, value;
  switch (giftType) {
    case GiftType::ammo:
      if (WeaponRack* rack = PlayerWeaponComponent.get())
        if (GameObject* held = rack->currentObject())
          if (auto* weapon = held->getComponent<WeaponBehavior>()) {
            // With 12 rounds held and 45 drawn, the weapon ends at 57 and the caption value is 45.
            // With no weapon in hand nothing is added, yet the gift is still used up.
            const int rounds = Random::range(kAmmoLeast, kAmmoMost);
            weapon->ammo += rounds;
            key = "+{} ROUNDS";
            value = std::to_string(rounds);
          }
      break;
    case GiftType::flamer:
      if (FlameThrougher* flame = FlameThrougher::instance.get()) {
        flame->takeFlameThrower();
        key = "FLAME THROWER";
      }
      break;
    case GiftType::nothing:
    case GiftType::medikit:
      break;
  }
  if (panel && !key.empty()) {
    if (panelCaption) Langauge_Changer_UI_Text::on(*panelCaption).show(key, value);
    panel->setActive(false);  // shown afresh, so its crate opens again
    panel->setActive(true);
  }
  gameObject().setActive(false);
}

}  // namespace rl
