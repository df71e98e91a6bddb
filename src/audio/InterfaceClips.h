#pragma once
// The interface's sounds, made in code since we ship no recordings: short clicks and blips
// per button kind, a soft falling "back" tone, a low buzz for locked things, a chime for a
// purchase, radio-style cues for the mission's calls, and two calm music beds that loop
// without a seam. Each is generated once and shared.
#include <memory>

namespace rl {

class AudioClip;

enum class InterfaceSound {
  Click,
  LastClick,
  ChapterClick,
  WeaponClick,
  PauseClick,
  Gift,
  LevelButton,
  NextPrev,
  Lock,
  Purchase,
  Back,
  Buy,
  Upgrade,
  Equip,
  Medic,
  PlayButton,
  AirStrike,
  OpenFire,
  MissionAccomplished,
  UnderHeavyFire,
  PlayerKilled1,
  PlayerKilled2,
  PlayerKilled3,
  // The low-health calls (75 %, 50 %, 25 %) and the heartbeat under 15 %.
  Health75,
  Health50,
  Health25,
  Heartbeat,
};
inline constexpr int kInterfaceSoundCount = static_cast<int>(InterfaceSound::Heartbeat) + 1;

std::shared_ptr<AudioClip> interfaceClip(InterfaceSound sound);

// Music beds 1 and 2 (any other number gives bed 2, as the music switch does), made the
// first time either is asked for; waits for one being made by prepareMenuMusic.
std::shared_ptr<AudioClip> menuMusic(int bed);
// Starts making a bed on a worker thread, so the frame that asks for it later need not
// wait (nothing happens for a bed made or being made already).
void prepareMenuMusic(int bed);

}  // namespace rl
