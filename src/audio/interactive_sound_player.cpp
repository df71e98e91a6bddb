/*
 * Answers mission cues by playing clips as one-shots on a single audio source. Most cues test the
 * mute switch and then go one of three ways: straight to play, through playRandom for a list, or
 * through generic_player, which can hold one line back. All of them end in play, which also sends
 * the subtitle. The waiting place is kept in is_queued, queued_clip and current_clip, and
 * play_queued, called after a delay, empties it.
 */
#include "audio/interactive_sound_player.h"

#include "audio/Messages.h"
#include "audio/VoiceLines.h"
#include "common/GameManager1.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace rl {

// Lists are emptied before filling, so a list missing from the table ends up empty, while a single
// field missing from it keeps its old clip. The effect and music clips, such as fire_sound and
// fail_music, are not touched here and must be set separately.
void interactive_sound_player::useLines(const VoiceLineTable& t) {
  auto list = [&](const char* name, Clips& out) {
    out.clear();
    if (auto it = t.lists.find(name); it != t.lists.end())
      for (const VoiceLine& l : it->second) {
        // Null clips are kept too, so that the index given to play_mans_left still points at the
        // right line.
        out.push_back(l.clip);
        if (l.clip && !l.text.empty()) subtitles[l.clip.get()] = l.text;
      }
  };
  auto one = [&](const char* name, Clip& out) {
    if (auto it = t.single.find(name); it != t.single.end()) {
      out = it->second.clip;
      if (out && !it->second.text.empty()) subtitles[out.get()] = it->second.text;
    }
  };
  list("mans_left", mans_left);
  list("dont_waste_bullet", dont_waste_bullet);
  list("golden_bullet", golden_bullet);
  list("kill_them_all", kill_them_all);
  list("mission_accom", mission_accom);
  list("you_are_spotted", you_are_spotted);
  list("generic_mission_fail", generic_mission_fail);
  list("wave_sounds", wave_sounds);
  list("enemy_die_sound", enemy_die_sound);
  one("head_shot", head_shot);
  one("looser", looser);
  one("open_fire", open_fire);
  one("random_military_sound", random_military_sound);
  one("request_air_support", request_air_support);
  one("shoot_for_head", shoot_for_head);
  one("try_again", try_again);
  one("try_some_time", try_some_time);
  one("under_heavy_fire", under_heavy_fire);
  one("you_are_notgood", you_are_notgood);
  one("you_not_forjob", you_not_forjob);
  one("spotted_sound", spotted_sound);
}

void interactive_sound_player::Awake() { gameObject().setTag(kTag); }

void interactive_sound_player::Start() {
  if (!audio_player) audio_player = getComponent<AudioSource>();
}

// Looks the source up again when needed, so a cue that arrives before Start can still find it.
AudioSource* interactive_sound_player::source() {
  if (!audio_player) audio_player = getComponent<AudioSource>();
  return audio_player.get();
}

bool interactive_sound_player::muted() const { return GameManager1::isSoundMute; }

void interactive_sound_player::play(const Clip& clip, float volume) {
  AudioSource* s = source();
  if (!clip || !s) return;
  s->playOneShot(clip, volume);
  if (showSubtitle)
    if (auto it = subtitles.find(clip.get()); it != subtitles.end()) showSubtitle(it->second, clip->length());
}

// The draw may land on a line whose clip is null; play then ignores it and the cue passes in
// silence.
void interactive_sound_player::playRandom(const Clips& list, float volume) {
  if (auto i = Random::index(list.size())) play(list[*i], volume);
}

// Cues go out through playOneShot, so the count of one-shots is checked as well as the source's
// own clip.
bool interactive_sound_player::sounding() {
  AudioSource* s = source();
  return s && (s->isPlaying() || s->oneShotsPlaying() > 0);
}

// Say line A lasts 3 s. B, arriving at 1 s, waits A's full length and plays at 4 s; C, arriving at
// 2 s, finds the place taken and plays at once. current_clip stays set after its clip ends, so
// sounding() decides whether to wait, and it counts other cues on this source too.
void interactive_sound_player::generic_player(const Clip& clip) {
  if (current_clip && sounding() && !is_queued) {
    is_queued = true;
    queued_clip = clip;
    invoke(msg::audio::play_queued, static_cast<float>(current_clip->length()));
    return;
  }
  current_clip = clip;
  play(clip, generic_vol);
}

// The flag is cleared first, so the next generic line can wait behind this one.
void interactive_sound_player::play_queued() {
  is_queued = false;
  current_clip = queued_clip;
  play(current_clip, generic_vol);
}

// The mute test comes before the draw, so a muted cue uses no random number, unlike
// play_wave_sound.
void interactive_sound_player::play_enemy_die_sound() {
  if (!muted()) playRandom(enemy_die_sound, 5.0f);
}

// With five clips, 0 to 4 are accepted, while -1 and 5 do nothing. The sign is tested before the
// cast to an unsigned type.
void interactive_sound_player::play_mans_left(int n) {
  if (muted() || n < 0 || static_cast<std::size_t>(n) >= mans_left.size()) return;
  if (mans_left[static_cast<std::size_t>(n)]) play(mans_left[static_cast<std::size_t>(n)], generic_vol);
}

void interactive_sound_player::play_fail() {
  if (!muted()) play(fail_music, 1.0f);
}
void interactive_sound_player::play_success() {
  if (!muted()) play(success_music, 1.0f);
}
void interactive_sound_player::play_looser() {
  if (!muted()) play(looser, 1.0f);
}
void interactive_sound_player::play_mission_accomplished() {
  if (!muted()) playRandom(mission_accom, 5.0f);
}
void interactive_sound_player::play_generic_mission_fail() {
  if (!muted()) playRandom(generic_mission_fail, 2.0f);
}
void interactive_sound_player::play_open_fire() {
  if (!muted()) generic_player(open_fire);
}
void interactive_sound_player::play_random_military_sound() {
  if (!muted()) play(random_military_sound, 1.0f);
}
void interactive_sound_player::play_request_air_support() {
  if (!muted()) play(request_air_support, 1.0f);
}
void interactive_sound_player::play_under_heavyfire() {
  if (muted()) return;
  generic_player(you_not_forjob);
  play(under_heavy_fire, 1.0f);
}
void interactive_sound_player::play_spotted_sound() {
  if (muted()) return;
  generic_player(spotted_sound);
  play(spotted_sound, 1.0f);
}
void interactive_sound_player::play_wave_sound() {
  // The draw comes before the switch is looked at, so the random sequence is the same
  // with the sound on or off.
  auto i = Random::index(wave_sounds.size());
  if (!muted() && i) play(wave_sounds[*i], 2.0f);
}
void interactive_sound_player::play_youare_notforjob() {
  if (!muted()) generic_player(you_not_forjob);
}
void interactive_sound_player::play_you_spotted() {
  if (!muted()) playRandom(you_are_spotted, 2.0f);
}
void interactive_sound_player::play_youare_notgood() {
  if (!muted()) generic_player(you_are_notgood);
}
void interactive_sound_player::play_dont_waste_bulet() {
  if (!muted()) playRandom(dont_waste_bullet, 2.0f);
}
// Dropped, not queued, while any clip of this player is sounding.
void interactive_sound_player::play_golden_shot() {
  if (!muted() && !sounding()) playRandom(golden_bullet, 2.0f);
}
void interactive_sound_player::play_head_shot() {
  if (!muted()) play(head_shot, 1.0f);
}
void interactive_sound_player::play_kill_em_all() {
  if (!muted()) playRandom(kill_them_all, 2.0f);
}
void interactive_sound_player::play_kill_them_all() { play_kill_em_all(); }
void interactive_sound_player::play_shoot_for_head() {
  if (!muted()) generic_player(shoot_for_head);
}
void interactive_sound_player::play_try_again() {
  if (!muted()) generic_player(try_again);
}
void interactive_sound_player::try_some_othertime() {
  if (!muted()) generic_player(try_some_time);
}
void interactive_sound_player::barrel_shot_sound() {
  if (!muted()) play(barrel_blast, 1.0f);
}
void interactive_sound_player::play_fire_sound() {
  if (muted()) return;
  // The volume is drawn before the chance to play, so an unmuted call uses two random numbers
  // whether or not the shot is heard.
  const float v = Random::range(0.01f, 0.5f);
  if (Random::range(0, 2) == 0) play(fire_sound, v);
}
void interactive_sound_player::heli_destroy_sound_func() {
  if (!muted()) play(heli_destroy_sound, 3.0f);
}

}  // namespace rl
