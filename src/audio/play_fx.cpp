/*
 * Turns each sound request into a one-shot on the object's audio source. A request first gets its
 * clip from own(), which may generate it, then passes one of two volume gates, clickSound() or
 * cue(), and ends in play(). Because the clip is fetched before the gate, a generated sound is
 * made even when the gate then keeps it silent.
 */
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

void play_fx::useGeneratedClips() { generated_ = true; }

const play_fx::Clip& play_fx::own(Clip& field, InterfaceSound sound) {
  // The generated clip is stored in the field itself, so later requests reuse it and a clip that
  // was given is never replaced. Without generation an empty field is passed on empty.
  if (!field && generated_) field = interfaceClip(sound);
  return field;
}

void play_fx::play(const Clip& clip, float volumeScale) {
  AudioSource* source = getComponent<AudioSource>();
  if (!source) {
    // The exchange sets the flag as it tests it, so the warning comes once per component and not
    // at every click.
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
  // Blocked only when the volume is not above 0 and isSoundMute is set as well; above 0 the flag
  // isn't looked at.
  if (GameManager1::sound_volume > 0.0f || !GameManager1::isSoundMute) play(clip, volumeScale);
}

void play_fx::PlayPauseClick() { clickSound(own(PauseClick, InterfaceSound::PauseClick)); }
void play_fx::PlayLastClick() { clickSound(own(LastClick, InterfaceSound::LastClick)); }
void play_fx::PlayChapterClick() { clickSound(own(ChapterClick, InterfaceSound::ChapterClick)); }
void play_fx::PlayWeaponClick() { clickSound(own(WeaponClick, InterfaceSound::WeaponClick)); }
void play_fx::Click() { clickSound(own(click, InterfaceSound::Click)); }
void play_fx::Gift_Play() { clickSound(own(gift_, InterfaceSound::Gift)); }
void play_fx::LevelBtn() { clickSound(own(level_btn, InterfaceSound::LevelButton)); }
void play_fx::NextPrev() { clickSound(own(NextPrev_btn, InterfaceSound::NextPrev)); }
void play_fx::LockButton() { clickSound(own(Lock, InterfaceSound::Lock)); }
void play_fx::PurchaseButton() { clickSound(own(Purchase, InterfaceSound::Purchase)); }

void play_fx::play_back_sound() { cue(own(back_btn, InterfaceSound::Back), 0.8f); }
void play_fx::play_buy_sound() { cue(own(buy_btn, InterfaceSound::Buy), 0.8f); }
void play_fx::play_upgrade_sound() { cue(own(upgrade_btn, InterfaceSound::Upgrade), 0.8f); }
void play_fx::play_equip_sound() { cue(own(weapon_equip_btn, InterfaceSound::Equip), 0.8f); }
void play_fx::play_medic_sound() { cue(own(medic_sound, InterfaceSound::Medic), 0.3f); }
void play_fx::play_btn_pressed() { cue(own(play_sound, InterfaceSound::PlayButton), 0.3f); }
void play_fx::play_request_air_strike() { cue(own(request_air_strike, InterfaceSound::AirStrike), 1.0f); }
void play_fx::play_open_fire_sound() { cue(own(open_fire, InterfaceSound::OpenFire), 1.0f); }
void play_fx::play_mission_accomplish_sound() { cue(own(mission_accomplish, InterfaceSound::MissionAccomplished), 1.0f); }
void play_fx::play_under_heavy_fire() { cue(own(under_heavy_fire, InterfaceSound::UnderHeavyFire), 1.0f); }
// Shares the `click` field with Click() but takes the other gate: at volume 0 with the sound not
// muted, this one is passed to the source and Click() is not.
void play_fx::play_click_sound() { cue(own(click, InterfaceSound::Click), 1.0f); }

void play_fx::play_player_killed_sound() {
  // The order of the tests matters: requests made before useGeneratedClips() don't use up the one
  // chance, while the first one after it does, even if the list was already filled.
  if (generated_ && !std::exchange(killedListMade_, true) && player_killed.empty())
    player_killed = {interfaceClip(InterfaceSound::PlayerKilled1), interfaceClip(InterfaceSound::PlayerKilled2),
                     interfaceClip(InterfaceSound::PlayerKilled3)};
  // Drawn before the settings are checked, so the draw happens even when silent.
  auto pick = Random::pick(player_killed);
  // An empty list yields no pick.
  if (!pick) return;
  cue(*pick, 1.0f);
}

}  // namespace rl
