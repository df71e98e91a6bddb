#pragma once
// The commander's voice and a few battle sounds of a mission, on this object's own
// audio source. Others find it by the tag "interactive_sound" and send it cues by name.
// Most cues draw one clip from a list; the "generic" lines go through a one-place queue
// so two of them never talk over each other: a second line waits for the whole length
// of the one playing, and a third arriving while one waits plays at once. No cue makes
// a sound while the sound is switched off. Each line with a text shows it as a subtitle
// (through `showSubtitle`) while it plays.
#include "audio/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;
struct VoiceLineTable;

class interactive_sound_player : public Component {
 public:
  static constexpr const char* kTag = "interactive_sound";
  using Clip = std::shared_ptr<AudioClip>;
  using Clips = std::vector<Clip>;

  Ref<AudioSource> audio_player;

  Clips mans_left, dont_waste_bullet, golden_bullet, kill_them_all, mission_accom, you_are_spotted,
      generic_mission_fail, wave_sounds, enemy_die_sound;
  Clip head_shot, looser, open_fire, random_military_sound, request_air_support, shoot_for_head, try_again,
      try_some_time, under_heavy_fire, you_are_notgood, you_not_forjob, spotted_sound, fire_sound,
      barrel_blast, fail_music, success_music, heli_destroy_sound;

  float generic_vol = 1.0f;
  bool is_queued = false;
  Clip queued_clip, current_clip;

  // The text shown for a clip, and who shows it (text, seconds).
  std::map<const AudioClip*, std::string> subtitles;
  std::function<void(const std::string&, double)> showSubtitle;

  // Every speech field from the shipped table (lines and their subtitles).
  void useLines(const VoiceLineTable& table);

  void Awake() override;
  void Start() override;

  void play_enemy_die_sound();
  void play_mans_left(int n);
  void play_fail();
  void play_success();
  void play_looser();
  void play_mission_accomplished();
  void play_generic_mission_fail();
  void play_open_fire();
  void play_random_military_sound();
  void play_request_air_support();
  void play_under_heavyfire();
  void play_spotted_sound();
  void play_wave_sound();
  void play_youare_notforjob();
  void play_you_spotted();
  void play_youare_notgood();
  void play_dont_waste_bulet();
  void play_golden_shot();
  void play_head_shot();
  void play_kill_em_all();
  void play_kill_them_all();
  void play_shoot_for_head();
  void play_try_again();
  void try_some_othertime();
  void barrel_shot_sound();
  void play_fire_sound();
  void heli_destroy_sound_func();
  // The queued generic line, when its wait is over.
  void play_queued();

  RL_MESSAGES(interactive_sound_player, {msg::audio::play_enemy_die_sound, &interactive_sound_player::play_enemy_die_sound},
              {msg::audio::play_mans_left, &interactive_sound_player::play_mans_left},
              {msg::audio::play_fail, &interactive_sound_player::play_fail},
              {msg::audio::play_success, &interactive_sound_player::play_success},
              {msg::audio::play_looser, &interactive_sound_player::play_looser},
              {msg::audio::play_mission_accomplished, &interactive_sound_player::play_mission_accomplished},
              {msg::audio::play_generic_mission_fail, &interactive_sound_player::play_generic_mission_fail},
              {msg::audio::play_open_fire, &interactive_sound_player::play_open_fire},
              {msg::audio::play_random_military_sound, &interactive_sound_player::play_random_military_sound},
              {msg::audio::play_request_air_support, &interactive_sound_player::play_request_air_support},
              {msg::audio::play_under_heavyfire, &interactive_sound_player::play_under_heavyfire},
              {msg::audio::play_spotted_sound, &interactive_sound_player::play_spotted_sound},
              {msg::audio::play_wave_sound, &interactive_sound_player::play_wave_sound},
              {msg::audio::play_youare_notforjob, &interactive_sound_player::play_youare_notforjob},
              {msg::audio::play_you_spotted, &interactive_sound_player::play_you_spotted},
              {msg::audio::play_youare_notgood, &interactive_sound_player::play_youare_notgood},
              {msg::audio::play_dont_waste_bulet, &interactive_sound_player::play_dont_waste_bulet},
              {msg::audio::play_golden_shot, &interactive_sound_player::play_golden_shot},
              {msg::audio::play_head_shot, &interactive_sound_player::play_head_shot},
              {msg::audio::play_kill_em_all, &interactive_sound_player::play_kill_em_all},
              {msg::audio::play_kill_them_all, &interactive_sound_player::play_kill_them_all},
              {msg::audio::play_shoot_for_head, &interactive_sound_player::play_shoot_for_head},
              {msg::audio::play_try_again, &interactive_sound_player::play_try_again},
              {msg::audio::try_some_othertime, &interactive_sound_player::try_some_othertime},
              {msg::audio::barrel_shot_sound, &interactive_sound_player::barrel_shot_sound},
              {msg::audio::play_fire_sound, &interactive_sound_player::play_fire_sound},
              {msg::audio::heli_destroy_sound_func, &interactive_sound_player::heli_destroy_sound_func},
              {msg::audio::play_queued, &interactive_sound_player::play_queued})

 private:
  AudioSource* source();
  bool muted() const;
  void play(const Clip& clip, float volume);
  void playRandom(const Clips& list, float volume);
  void generic_player(const Clip& clip);
  // Whether any clip of this player is sounding.
  bool sounding();
};

}  // namespace rl
