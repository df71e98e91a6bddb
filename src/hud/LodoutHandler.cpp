/*
 * Offers the weapon sets for a limited time, with the saved preference as the link between picking
 * and equipping. Enabling the panel clears PlayerCanGetDamage, shows the saved set and schedules
 * OFFLoadOut. Each accepted pick is stored by OnLoadOutsPanels; OFFLoadOut reads it back, selects
 * the weapon and deactivates the panel.
 */
#include "hud/LodoutHandler.h"

#include "common/PrefKeys.h"
#include "hud/InGameGUI.h"
#include "hud/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace rl {

int LodoutHandler::saved() const {
  const int n = prefs().getInt(PrefKeys::SelectedLoadOut.name, PrefKeys::SelectedLoadOut.first);
  // With three panels a saved 3 is out of range and falls back to 0.
  if (n >= 0 && n < static_cast<int>(PanelsOfLoadOut.size())) return n;
  log::warn("LodoutHandler: saved loadout {} doesn't exist; loadout 0 is offered", n);
  return 0;
}

void LodoutHandler::OnEnable() {
  PlayerCanGetDamage = false;
  OnLoadOutsPanels(saved());
  left_ = TimerForLoadOut;
  invoke(msg::hud::OFFLoadOut, TimerForLoadOut);
}

void LodoutHandler::OnDisable() {
  // If the panel is switched off early, a pending OFFLoadOut must not fire later and change the
  // weapon.
  cancelInvoke(msg::hud::OFFLoadOut);
  PlayerCanGetDamage = true;
}

void LodoutHandler::Update() {
  // This countdown feeds the bar and secondsLeft(); the scheduled OFFLoadOut does the closing.
  // With 1.5 of 3 seconds left the fill is 0.5.
  left_ = std::max(left_ - runtime().time().deltaTime(), 0.0f);
  if (Image* fill = timerFill.get())
    fill->setFillAmount(TimerForLoadOut > 0.0f ? left_ / TimerForLoadOut : 0.0f);
}

void LodoutHandler::OnLoadOutsPanels(int index) {
  if (index < 0 || index >= static_cast<int>(PanelsOfLoadOut.size())) {
    log::warn("LodoutHandler: there is no loadout {}", index);
    return;
  }
  auto look = [](const Ref<GameObject>& button, const Look& l) {
    Image* image = button ? button->getComponent<Image>() : nullptr;
    if (!image) return;
    image->sprite = l.sprite;
    image->color = l.color;
    if (l.sprite) image->setNativeSize();
  };
  for (const auto& p : PanelsOfLoadOut)
    if (p) p->setActive(false);
  // Resetting every button first means the previous choice needs no tracking.
  for (const auto& b : LoadOutButtons) look(b, DeSelectedImage);
  prefs().setInt(PrefKeys::SelectedLoadOut.name, index);
  if (GameObject* p = PanelsOfLoadOut[static_cast<std::size_t>(index)].get()) p->setActive(true);
  if (index < static_cast<int>(LoadOutButtons.size())) look(LoadOutButtons[static_cast<std::size_t>(index)], SelectedImage);
  if (InGameGUI* gui = InGameGuiScript.get()) gui->UpdateLoadOutGui();
}

void LodoutHandler::OFFLoadOut() {
  PlayerCanGetDamage = true;
  // The rack's weapon buttons count from 1: loadout n's first weapon is button n + 1.
  if (WeaponRack* rack = PlayerWeaponScript.get()) rack->selectWeapon(saved() + 1);
  gameObject().setActive(false);
}

}  // namespace rl
