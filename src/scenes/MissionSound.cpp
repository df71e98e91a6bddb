/*
 * Builds the mission's spoken cues, subtitle line and music as scene objects, and joins them by
 * pointers and one callback. The cue player made first is handed back to the caller, who passes it
 * to the second step, where the watcher that calls on it is made. That second step copies the
 * pointers it is given, so the starter, waves, manager, player and weapons must exist by then.
 */
#include "scenes/MissionSound.h"


#include "audio/AudioPause.h"
#include "audio/MissionMusic.h"
#include "audio/VoiceLines.h"
#include "audio/ingame_music.h"
#include "audio/interactive_sound_player.h"
#include "combat/WeaponBehavior.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "platform/fpskit/PlayerBody.h"
#include "hud/SubtitleBar.h"
#include "level/CommanderCalls.h"
#include "level/MissionMusicCues.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/KitSounds.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenKit.h"
#include "scenes/WeaponSounds.h"

namespace rl {

GameObject& addCommander(Runtime& rt) {
  GameObject& subtitleCanvas = screen::canvas(rt, "SubtitleCanvas", 40);
  GameObject& plate = screen::element(rt, "SubtitlePlate", subtitleCanvas.transform(), {0.5f, 1.0f},
                                      {0.0f, -186.0f}, {680.0f, 52.0f});
  screen::paint(plate, screen::kPlate, false);
  // Same anchor and offset as the plate but 20 units narrower, so the text stays inside it.
  GameObject& lineObject = screen::element(rt, "Subtitle", subtitleCanvas.transform(), {0.5f, 1.0f},
                                           {0.0f, -186.0f}, {660.0f, 52.0f});
  Text& line = screen::label(lineObject, "", 28);
  SubtitleBar& bar = subtitleCanvas.addComponent<SubtitleBar>();
  bar.text = &line;
  bar.plate = &plate;
  // Both start hidden, as the line is still empty.
  plate.setActive(false);
  lineObject.setActive(false);

  GameObject& object = rt.createObject("InteractiveSound");
  object.addComponent<AudioSource>(nullptr, false);
  AudioPause::govern(object, false);
  interactive_sound_player& cues = object.addComponent<interactive_sound_player>();
  cues.useLines(shippedVoiceLines());
  cues.success_music = missionStinger(MissionStinger::Success);
  cues.fail_music = missionStinger(MissionStinger::Fail);
  cues.fire_sound = weaponSound("battle_rifle_shot");
  cues.barrel_blast = kitsounds::explosion();
  cues.heli_destroy_sound = kitsounds::explosion();
  // The bar sits on another object, so the callback holds a Ref and drops the line if the bar is
  // gone.
  cues.showSubtitle = [b = Ref<SubtitleBar>(&bar)](const std::string& text, double seconds) {
    if (b) b->show(text, seconds);
  };
  return object;
}

void addMissionCallsAndMusic(Runtime& rt, GameObject& commander, const MissionSoundWiring& w) {
  CommanderCalls& calls = rt.createObject("CommanderCalls").addComponent<CommanderCalls>();
  calls.commander = &commander;
  calls.starter = w.starter;
  calls.waves = w.waves;
  calls.manager = w.manager;
  calls.player = w.player;
  // The mission's list is indexed by weapon number, with null in unused slots: weapons 1 and 3
  // arrive as four entries and leave as two, so a position here is no weapon number.
  for (WeaponBehavior* weapon : w.weapons)
    if (weapon) calls.weapons.emplace_back(weapon);

  GameObject& music = rt.createObject("MissionMusic");
  AudioSource& source = music.addComponent<AudioSource>();
  // The calm bed is loaded and looping, but doesn't start by itself on waking.
  source.playOnAwake = false;
  source.loop = true;
  source.clip = missionMusic(MissionTrack::Calm);
  AudioPause::govern(music, true);
  ingame_music& beds = music.addComponent<ingame_music>();
  beds.clip1 = missionMusic(MissionTrack::Calm);
  beds.clip2 = missionMusic(MissionTrack::Combat);
  MissionMusicCues& turns = music.addComponent<MissionMusicCues>();
  turns.music = &music;
  turns.manager = w.manager;
  turns.player = w.player;
}

}  // namespace rl
