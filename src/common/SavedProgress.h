#pragma once
// The campaign progress as the save holds it, read with a floor: a damaged or hand-edited
// "levels_unlocked" below 1 would open a level that has no record (no soldier comes, the
// mission never ends), so it counts as 1, with one warning in the log.
#include "platform/prefs/PreferenceStore.h"

namespace rl {

// The newest level open to the player: at least 1.
int unlockedLevel(PreferenceStore& store);

// A selected level number made playable: below 1 it is 1 (with one warning).
int playableLevel(int levelNumber);

}  // namespace rl
