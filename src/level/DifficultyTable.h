#pragma once
// How hard the soldiers fight, level by level, as data/difficulty.json holds it: a few
// marker levels, each with the soldiers' fire at that level (how soon they shoot, how
// wide their rounds scatter and how fast their aim tightens on a player in the open, what
// a hit costs, how long their bursts and pauses are, how many may fire at once). A level
// between two markers takes the values between theirs in proportion; past the last marker
// the last one holds. A file that breaks a rule is refused with every fault named, and
// the soldiers fight by the fallback table.
#include "common/LoadResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rl {

struct SoldierFire {
  float reactionTime = 0.25f;     // seconds from sighting to the first shot
  float baseSpread = 1.0f;        // degrees of scatter at point blank, on first sight
  float spreadPerMetre = 0.02f;   // degrees added per metre to the player
  float settledSpread = 0.4f;     // what the scatter shrinks to (a share of it)...
  float settleTime = 4.0f;        // ...after this many seconds of the player in the open
  float damage = 3.0f;            // hit points (armour first) a hit takes
  float burstMin = 2.0f;          // shots a burst, rounded when applied
  float burstMax = 4.0f;
  float burstPauseMin = 1.0f;     // seconds between bursts
  float burstPauseMax = 1.9f;
  float maxFiring = 3.0f;         // soldiers firing bursts at once, rounded when applied
};

struct DifficultyMarker {
  int level = 1;
  SoldierFire fire;
};

struct DifficultyTable {
  std::vector<DifficultyMarker> markers;  // by rising level, the first at level 1
  // The fire of a level (below 1 reads as 1).
  SoldierFire forLevel(int level) const;
};

LoadResult<DifficultyTable> loadDifficultyTable(const std::filesystem::path& file);
// One marker with the soldiers' own defaults.
DifficultyTable fallbackDifficultyTable();
DifficultyTable loadDifficultyTableOrFallback(const std::filesystem::path& file);
// The table of the game's data folder, loaded once per process.
const DifficultyTable& shippedDifficultyTable();
// For the data validator: the faults of `dataDir`/difficulty.json, empty when it is clean.
std::vector<std::string> difficultyTableFaults(const std::filesystem::path& dataDir);

}  // namespace rl
