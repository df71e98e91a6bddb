#include "common/SavedProgress.h"

#include "common/PrefKeys.h"
#include "platform/core/Log.h"

namespace rl {

namespace {
// One warning per bad value: the menu, the level grid and the result screen all read it.
bool firstWarningFor(int value) {
  static int warned = 0;
  static bool any = false;
  if (any && warned == value) return false;
  any = true;
  warned = value;
  return true;
}
}  // namespace

int unlockedLevel(PreferenceStore& store) {
  const int saved = store.getInt(PrefKeys::levels_unlocked.name, PrefKeys::levels_unlocked.first);
  if (saved >= 1) return saved;
  if (firstWarningFor(saved))
    log::warn("saved \"levels_unlocked\" = {} names no level; level 1 is the newest open", saved);
  return 1;
}

int playableLevel(int levelNumber) {
  if (levelNumber >= 1) return levelNumber;
  if (firstWarningFor(levelNumber))
    log::warn("level {} has no record; playing level 1", levelNumber);
  return 1;
}

}  // namespace rl
