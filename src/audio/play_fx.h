#pragma once
// The interface's sound player, on the main camera's object: every menu and mission
// button sends it a sound message by name and it plays that clip once on the object's
// audio source. Button clicks stay silent at sound volume 0; the other cues play there
// too unless the sound is switched off.
#include "audio/InterfaceClips.h"
#include "audio/Messages.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;

class play_fx : public Component {
 public:
  using Clip = std::shared_ptr<AudioClip>;

  Clip LastClick, click, gift_, back_btn, level_btn, NextPrev_btn, buy_btn, upgrade_btn,
      weapon_equip_btn, medic_sound, request_air_strike, open_fire, mission_accomplish,
      under_heavy_fire;
  std::vector<Clip> player_killed;
  Clip play_sound, Lock, Purchase, ChapterClick, WeaponClick, PauseClick;

  // Plays the game's generated interface sound for every clip not given, each made the
  // first time it is played (so a scene that builds this makes no sound yet).
  void useGeneratedClips();

  // Gives the object a plain 2-D source for the one-shots when it has none.
  void Awake() override;

  void PlayPauseClick();
  void PlayLastClick();
  void PlayChapterClick();
  void PlayWeaponClick();
  void Click();
  void Gift_Play();
  void LevelBtn();
  void NextPrev();
  void LockButton();
  void PurchaseButton();
  void play_back_sound();
  void play_buy_sound();
  void play_upgrade_sound();
  void play_equip_sound();
  void play_medic_sound();
  void play_btn_pressed();
  void play_request_air_strike();
  void play_open_fire_sound();
  void play_mission_accomplish_sound();
  void play_under_heavy_fire();
  void play_player_killed_sound();
  void play_click_sound();

  RL_MESSAGES(play_fx, {msg::audio::PlayPauseClick, &play_fx::PlayPauseClick},
              {msg::audio::PlayLastClick, &play_fx::PlayLastClick},
              {msg::audio::PlayChapterClick, &play_fx::PlayChapterClick},
              {msg::audio::PlayWeaponClick, &play_fx::PlayWeaponClick}, {msg::audio::Click, &play_fx::Click},
              // The test drive starting.
              {msg::audio::Play, &play_fx::PlayWeaponClick},
              {msg::audio::Gift_Play, &play_fx::Gift_Play}, {msg::audio::LevelBtn, &play_fx::LevelBtn},
              {msg::audio::NextPrev, &play_fx::NextPrev}, {msg::audio::LockButton, &play_fx::LockButton},
              {msg::audio::PurchaseButton, &play_fx::PurchaseButton},
              {msg::audio::play_back_sound, &play_fx::play_back_sound},
              {msg::audio::play_buy_sound, &play_fx::play_buy_sound},
              {msg::audio::play_upgrade_sound, &play_fx::play_upgrade_sound},
              {msg::audio::play_equip_sound, &play_fx::play_equip_sound},
              {msg::audio::play_medic_sound, &play_fx::play_medic_sound},
              {msg::audio::play_btn_pressed, &play_fx::play_btn_pressed},
              {msg::audio::play_request_air_strike, &play_fx::play_request_air_strike},
              {msg::audio::play_open_fire_sound, &play_fx::play_open_fire_sound},
              {msg::audio::play_mission_accomplish_sound, &play_fx::play_mission_accomplish_sound},
              {msg::audio::play_under_heavy_fire, &play_fx::play_under_heavy_fire},
              {msg::audio::play_player_killed_sound, &play_fx::play_player_killed_sound},
              {msg::audio::play_click_sound, &play_fx::play_click_sound})

 private:
  // Button clicks: only while the sound volume is above 0.
  void clickSound(const Clip& clip);
  // The rest: also at volume 0 as long as the sound isn't switched off.
  void cue(const Clip& clip, float volumeScale);
  void play(const Clip& clip, float volumeScale);
  // The field's clip; an empty field of a generated set gets its sound made now.
  const Clip& own(Clip& field, InterfaceSound sound);
  bool warnedNoSource_ = false;
  bool generated_ = false;
  bool killedListMade_ = false;  // the generated list is made once: a list emptied stays silent
};

}  // namespace rl
