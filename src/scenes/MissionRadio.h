#pragma once
// The mission's radio outside the commander's cues, wired from the shipped voice lines:
// the call at the tap to start, the calls before and after a change of post, the end of
// the foot waves, a team battle's first kill (and the tone of every kill), each line's
// text shown under the view while it plays; and the switcher banner that names the new
// post when the next part of the mission begins.
namespace rl {

class EnemyWaveSystem;
class Runtime;
class game_starter;

void wireMissionRadio(Runtime& rt, EnemyWaveSystem& waves, game_starter& starter);

}  // namespace rl
