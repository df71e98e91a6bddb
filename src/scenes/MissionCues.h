#pragma once
// The mission's radio cues, generated (we ship no recordings): the calls at the tap to
// start, a kill and the first kill of a team battle, and the calls around a change of
// post. Each is made once and kept.
#include <memory>
#include <vector>

namespace rl {

class AudioClip;

enum class MissionCue {
  StartA,        // "move out": two rising chirps
  StartB,        // "go, go": three quick chirps
  Kill,          // a soldier down: a short falling tone
  FirstKill,     // the first kill of a team battle: a bright three-note rise
  BeforeSwitch,  // the post is clear, a new one is coming: two long beeps
  AfterSwitch,   // in position: a squelch and a rising tone
  AfterLastWave  // the foot waves are over: a squelch and a low double beep
};

std::shared_ptr<AudioClip> missionCue(MissionCue cue);
// The calls at the tap to start, one drawn at random.
std::vector<std::shared_ptr<AudioClip>> startingCues();

}  // namespace rl
