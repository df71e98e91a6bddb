#include "hud/store_item_controller.h"

#include "audio/Messages.h"
#include "enemies/air_strike_movement.h"
#include "hud/InGameGUI.h"
#include "common/LazyDefaults.h"
#include "common/PrefKeys.h"
#include "hud/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {

void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void store_item_controller::Awake() {
  // A save that never held them (a mission opened before the first scene ran) starts with
  // one med kit and one air strike.
  LazyDefaults::airStrikeCount();
  LazyDefaults::medicPackCount();
  LazyDefaults::shieldCount();
}

void store_item_controller::Start() {
  calculate_variable_values();
}

void store_item_controller::calculate_variable_values() {
  const PreferenceStore& store = prefs();
  air_strike_count = store.getInt(PrefKeys::air_strike_count.name);
  medic_pack_count = store.getInt(PrefKeys::medic_pack_count.name);
  // A count below zero (a save edited by hand) is none; the save keeps what it holds.
  shield_count = std::max(store.getInt(PrefKeys::shield_count.name), 0);
  pushCounts();
}

void store_item_controller::pushCounts() {
  if (gui_script) gui_script->set_items_gui_values(air_strike_count, medic_pack_count, shield_count);
}

void store_item_controller::bombard_enemies() {
  const Prefab* prefab = jet.empty() ? nullptr : runtime().findPrefab(jet);
  if (!prefab || !HeliAirStrikeSpawnPos) {
    log::error("store_item_controller: no aircraft or launch point; the air strike can't fly");
  } else {
    const Transform& from = HeliAirStrikeSpawnPos->transform();
    GameObject& aircraft = runtime().instantiate(*prefab, from.position(), from.rotation());
    if (auto* flight = aircraft.getComponent<air_strike_movement>())
      flight->MyDestPos = HeliAirStrikeDestPos;
    // The commander calls it in as the aircraft comes.
    if (GameObject* commander = runtime().findWithTag("interactive_sound"))
      commander->sendMessage(msg::audio::play_request_air_support, SendOptions::DontRequireReceiver);
  }
  // Even a strike called with none left flies (the HUD opens the store instead).
  if (air_strike_count > 0) {
    air_strike_count -= 1;
    prefs().setInt(PrefKeys::air_strike_count.name, air_strike_count);
  }
  pushCounts();
}

void store_item_controller::use_medic_kit() {
  PlayerBody* body = player ? player->getComponent<PlayerBody>() : nullptr;
  if (!body) {
    log::warn("store_item_controller: no player body to heal");
    return;
  }
  if (medic_pack_count <= 0) {
    // Nothing to spend (the HUD opens the store instead); never save a debt.
    log::warn("store_item_controller: no med kit left to use");
    return;
  }
  const float health = body->maxHitPoints > 0.0f ? 100.0f * body->hitPoints / body->maxHitPoints : 0.0f;
  PreferenceStore& store = prefs();
  if (health < kMedKitBelowPercent || !store.has(PrefKeys::MedKitUsed.name)) {
    store.setInt(PrefKeys::MedKitUsed.name, 1);
    runtime().time().setTimeScale(1.0f);  // the tutorial held the clock
    show(TutPanel, false);
    body->ApplyHeal(kMedKitHeal);
    medic_pack_count -= 1;
    store.setInt(PrefKeys::medic_pack_count.name, medic_pack_count);
    pushCounts();
    return;
  }
  show(MedicMessagePanel, true);
  cancelInvoke(msg::hud::OffOanel);
  invoke(msg::hud::OffOanel, kMessageSeconds);
}

void store_item_controller::OffOanel() {
  show(MedicMessagePanel, false);
}

void store_item_controller::use_shield() {
  PlayerBody* body = player ? player->getComponent<PlayerBody>() : nullptr;
  if (!body || body->isDead()) {
    log::warn("store_item_controller: no living player to shield");
    return;
  }
  if (shield_count <= 0) {
    log::warn("store_item_controller: no shield left to use");
    return;
  }
  const float missing = body->maxArmour - body->armour;
  if (!std::isfinite(missing) || missing < 1.0f) {
    // Nothing to refill: the shield is kept.
    show(ShieldMessagePanel, true);
    cancelInvoke(msg::hud::OffShieldPanel);
    invoke(msg::hud::OffShieldPanel, kMessageSeconds);
    return;
  }
  body->ApplyArmour(missing);
  shield_count -= 1;
  prefs().setInt(PrefKeys::shield_count.name, shield_count);
  pushCounts();
}

void store_item_controller::OffShieldPanel() {
  show(ShieldMessagePanel, false);
}

}  // namespace rl
