/*
 * Builds two offers, the coin-doubling button and the out-of-ammo prompt, and later connects the
 * second to the weapons and the waves. Each offer has its own reward_video_interface on its
 * button, marked by a flag, since both buttons call the same double_coins_pressed.
 * buildMissionOffers must run first, because wireMissionOffers works on the Refs it returns.
 */
#include "scenes/MissionOffers.h"

#include "hud/reward_video_interface.h"
#include "level/EnemyWaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenKit.h"

namespace rl {

using namespace screen;

namespace {
// A small play mark: the sign of a video on an offer button.
void playMark(Runtime& rt, Transform& button, Vec2 at) {
  GameObject& dot = element(rt, "VideoMark", button, {0.0f, 0.5f}, at, {34, 34});
  disc(rt, dot, {1, 1, 1, 0.92f}, false);
  label(element(rt, "Play", dot.transform(), {0.5f, 0.5f}, {2, 0}, {30, 30}), ">", 24, TextAlign::Center,
        {0.10f, 0.12f, 0.15f, 1.0f});
}
}  // namespace

MissionOffers buildMissionOffers(Runtime& rt, Transform& rewardBox, Transform& prompts) {
  MissionOffers out;

  // The button's own caption stays empty because the mark and the label are separate children. The
  // label starts at 54 and is 170 wide, so it ends at 224, inside the button's 236.
  Button& twice = button(rt, "DoubleCoinsButton", rewardBox, {1.0f, 0.5f}, {-16, 10}, {236, 76}, kOrange, "", 0,
                         false, {1.0f, 0.5f});
  playMark(rt, twice.transform(), {30, 0});
  label(element(rt, "Label", twice.transform(), {0.0f, 0.5f}, {54, 0}, {170, 64}, {0.0f, 0.5f}), "DOUBLE COINS", 28,
        TextAlign::Center, kWhite);
  reward_video_interface& doubling = twice.gameObject().addComponent<reward_video_interface>();
  doubling.is_double_coins = true;
  Ref<reward_video_interface> doublingRef(&doubling);
  // The handler holds a Ref and tests it on each click, so a click does nothing once the component
  // is gone.
  twice.onClick.addListener([doublingRef] {
    if (doublingRef) doublingRef->double_coins_pressed();
  });
  out.doubleCoins = &doubling;

  Card c = prompt(rt, "GetAmmoPanel", prompts, kOrange, "OUT OF AMMO",
                  "Watch a short video and your weapon is loaded again.");
  Transform& b = c.body->transform();
  Button& watch = button(rt, "WatchAmmoVideoButton", b, {0.5f, 1.0f}, {-118, -28}, {230, 70}, kGreen, "", 0, false,
                         {0.5f, 1.0f});
  playMark(rt, watch.transform(), {28, 0});
  label(element(rt, "Label", watch.transform(), {0.0f, 0.5f}, {52, 0}, {170, 60}, {0.0f, 0.5f}), "WATCH VIDEO", 26,
        TextAlign::Center, kWhite);
  Button& no = button(rt, "NoAmmoButton", b, {0.5f, 1.0f}, {118, -28}, {210, 70}, kGrey, "NO THANKS", 26, false,
                      {0.5f, 1.0f});
  reward_video_interface& refill = watch.gameObject().addComponent<reward_video_interface>();
  refill.IsGetAmmoButton = true;
  // The component is told which panel belongs to it, so that it can be closed from there.
  refill.PanelToOffAfterAd_GetAmmo = c.root;
  Ref<reward_video_interface> refillRef(&refill);
  watch.onClick.addListener([refillRef] {
    if (refillRef) refillRef->double_coins_pressed();
  });
  // Declining goes through the watch button's component, as that is the one holding the panel;
  // this button has none of its own.
  no.onClick.addListener([refillRef] {
    if (refillRef) refillRef->OffPanelIfAdGetAmmoNotAvailable();
  });
  out.ammoPanel = c.root;
  out.ammo = &refill;
  return out;
}

// Either part may be absent: without the refill component only the rack is wired, and with a null
// rack the panel is not handed over.
void wireMissionOffers(const MissionOffers& offers, WeaponRack* rack, EnemyWaveSystem* waves) {
  if (offers.ammo) {
    offers.ammo->PlayerWeaponComponent = rack;
    offers.ammo->WaveSystem = waves;
  }
  if (rack) rack->getAmmoPanel = offers.ammoPanel;
}

}  // namespace rl
