/*
 * Hands the shipped voice clips to the wave system and the starter, hooks subtitles to their audio
 * sources and builds the switcher banner. It plays nothing itself: it only fills fields and
 * callbacks. The subtitle bar and the audio sources have to be in place before wireMissionRadio
 * runs, since they are looked up once.
 */
#include "scenes/MissionRadio.h"

#include "audio/VoiceLines.h"
#include "hud/SubtitleBar.h"
#include "hud/SwitcherBanner.h"
#include "level/EnemyWaveSystem.h"
#include "level/game_starter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "scenes/ScreenKit.h"
#include "scenes/TeamKillSound.h"

namespace rl {
namespace {

using Clips = std::vector<std::shared_ptr<AudioClip>>;

// The takes of a list of the table that could be read (a missing one stays silent).
Clips takes(const VoiceLineTable& lines, const char* name) {
  // A name the table lacks gives an empty list. Lines without a clip are dropped, so a position
  // here may differ from the one in the table: if the second of three has no clip, the third lands
  // at index 1.
  Clips out;
  if (auto it = lines.lists.find(name); it != lines.lists.end())
    for (const VoiceLine& l : it->second)
      if (l.clip) out.push_back(l.clip);
  return out;
}

// Null when the name is not in the table, and also when its line has no clip.
std::shared_ptr<AudioClip> single(const VoiceLineTable& lines, const char* name) {
  auto it = lines.single.find(name);
  return it != lines.single.end() ? it->second.clip : nullptr;
}

GameObject& switcherPanel(Runtime& rt, EnemyWaveSystem& waves) {
  using namespace screen;
  GameObject& canvas = screen::canvas(rt, "SwitcherCanvas", 38);
  GameObject& panel = element(rt, "SwitcherPanel", canvas.transform(), {0.5f, 0.0f}, {0.0f, 150.0f}, {660.0f, 84.0f});
  paint(panel, kPanel, false);
  // Centred 3 from the panel's edge and 6 high, the band covers 0 to 6 and so lies flush with that
  // edge.
  GameObject& band = element(rt, "SwitcherBand", panel.transform(), {0.5f, 0.0f}, {0.0f, 3.0f}, {660.0f, 6.0f},
                             {0.5f, 0.5f});
  paint(band, kGold, false);
  GameObject& words = element(rt, "SwitcherCaption", panel.transform(), {0.5f, 0.5f}, {0.0f, 4.0f}, {640.0f, 70.0f});
  Text& caption = label(words, "", 40, TextAlign::Center, kGold);
  SwitcherBanner& banner = panel.addComponent<SwitcherBanner>();
  banner.caption = &caption;
  banner.waves = &waves;
  // Switched off last, once the banner has its caption and waves.
  panel.setActive(false);
  return panel;
}

}  // namespace

void wireMissionRadio(Runtime& rt, EnemyWaveSystem& waves, game_starter& starter) {
  const VoiceLineTable& lines = shippedVoiceLines();
  starter.StartingSounds = takes(lines, "start_calls");
  waves.SoundsBeforeSwitchingToSniper = takes(lines, "switch_before_sniper");
  waves.SoundsAfterSwitchingToSniper = takes(lines, "switch_after_sniper");
  waves.SoundsBeforeSwitchingToGunner = takes(lines, "switch_before_gunner");
  waves.SoundsAfterSwitchingToGunner = takes(lines, "switch_after_gunner");
  waves.AfterLastAssault = single(lines, "after_last_assault");
  waves.FirstPoint = single(lines, "first_kill");
  // The one sound here that does not come from the voice line table.
  waves.DeadSound = teamKillSound();

  // What these sources say is shown under the view as the commander's lines are.
  if (SubtitleBar* bar = rt.findObjectOfType<SubtitleBar>()) {
    // The table is captured by reference and must outlive the sources. Text is found by the clip's
    // address, so a clip from elsewhere, such as a shot, shows nothing; a match is shown with the
    // clip's own length as its time.
    auto show = [b = Ref<SubtitleBar>(bar), &lines](const AudioClip& clip) {
      if (!b) return;
      if (const std::string& text = lines.textOf(&clip); !text.empty()) b->show(text, clip.length());
    };
    // Sources not set by now are skipped and stay without subtitles.
    for (AudioSource* source : {waves.OwnAudio.get(), waves.VocalAudio.get(), waves.VocalSoundsForGunner.get(),
                                starter.OwnAudio.get()})
      if (source) source->onOneShot = show;
  }
  // Done outside the subtitle branch, so the banner exists even with no subtitle bar in the scene.
  waves.SwitcherPanel = &switcherPanel(rt, waves);
}

}  // namespace rl
