#include "audio/play_fx.h"

#include "audio/InterfaceClips.h"
#include "common/GameManager1.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <utility>

namespace rl {

void play_fx::Awake() {
  if (getComponent<AudioSource>()) return;
  auto& source = gameObject().addComponent<AudioSource>();
  source.playOnAwake = false;
}

void play_fx::useGeneratedClips() {
  using S = InterfaceSound;
  LastClick = interfaceClip(S::LastClick);
  click = interfaceClip(S::Click);
  gift_ = interfaceClip(S::Gift);
  back_btn = interfaceClip(S::Back);
  level_btn = interfaceClip(S::LevelButton);
  NextPrev_btn = interfaceClip(S::NextPrev);
  buy_btn = interfaceClip(S::Buy);
  upgrade_btn = interfaceClip(S::Upgrade);
  weapon_equip_btn = interfaceClip(S::Equip);
  medic_sound = interfaceClip(S::Medic);
  request_air_strike = interfaceClip(S::AirStrike);
  open_fire = interfaceClip(S::OpenFire);
  mission_accomplish = interfaceClip(S::MissionAccomplished);
  under_heavy_fire = interfaceClip(S::UnderHeavyFire);
  player_killed = {interfaceClip(S::PlayerKilled1), interfaceClip(S::PlayerKilled2),
                   interfaceClip(S::PlayerKilled3)};
  play_sound = interfaceClip(S::PlayButton);
  Lock = interfaceClip(S::Lock);
  Purchase = interfaceClip(S::Purchase);
  ChapterClick = interfaceClip(S::ChapterClick);
  WeaponClick = interfaceClip(S::WeaponClick);
  PauseClick = interfaceClip(S::PauseClick);
}

void play_fx::play(const Clip& clip, float volumeScale) {
  AudioSource* source = getComponent<AudioSource>();
  if (!source) {
    if (!std::exchange(warnedNoSource_, true))
      log::warn("play_fx on \"{}\": no audio source, interface sounds stay silent", name());
    return;
  }
  source->playOneShot(clip, volumeScale);  // a missing clip is reported there
}

void play_fx::clickSound(const Clip& clip) {
  if (GameManager1::sound_volume > 0.0f) play(clip, 1.0f);
}

void play_fx::cue(const Clip& clip, float volumeScale) {
  if (GameManager1::sound_volume > 0.0f || !GameManager1::isSoundMute) play(clip, volumeScale);
}

void play_fx::PlayPauseClick() { clickSound(PauseClick); }
void play_fx::PlayLastClick() { clickSound(LastClick); }
void play_fx::PlayChapterClick() { clickSound(ChapterClick); }
void play_fx::PlayWeaponClick() { clickSound(WeaponClick); }
void play_fx::Click() { clickSound(click); }
void play_fx::Gift_Play() { clickSound(gift_); }
void play_fx::LevelBtn() { clickSound(level_btn); }
void play_fx::NextPrev() { clickSound(NextPrev_btn); }
void play_fx::LockButton() { clickSound(Lock); }
void play_fx::PurchaseButton() { clickSound(Purchase); }

void play_fx::play_back_sound() { cue(back_btn, 0.8f); }
void play_fx::play_buy_sound() { cue(buy_btn, 0.8f); }
void play_fx::play_upgrade_sound() { cue(upgrade_btn, 0.8f); }
void play_fx::play_equip_sound() { cue(weapon_equip_btn, 0.8f); }
void play_fx::play_medic_sound() { cue(medic_sound, 0.3f); }
void play_fx::play_btn_pressed() { cue(play_sound, 0.3f); }
void play_fx::play_request_air_strike() { cue(request_air_strike, 1.0f); }
void play_fx::play_open_fire_sound() { cue(open_fire, 1.0f); }
void play_fx::play_mission_accomplish_sound() { cue(mission_accomplish, 1.0f); }
void play_fx::play_under_heavy_fire() { cue(under_heavy_fire, 1.0f); }
void play_fx::play_click_sound() { cue(click, 1.0f); }

void play_fx::play_player_killed_sound() {
  // Drawn before the settings are checked, so the draw happens even when silent.
  auto pick = Random::pick(player_killed);
  if (!pick) return;
  cue(*pick, 1.0f);
}

}  // namespace rl
