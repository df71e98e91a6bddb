#pragma once
// The mission scene "1", in which every level is played: the map with its environment
// variants and spawn sets, the player at his post, the wave system, the level starter,
// the game end manager and the mission's screens. It reads the level number and mode
// from the game end manager's statics.
#include <filesystem>

namespace rl {

class Runtime;

inline constexpr const char* kMissionScene = "1";
// The soldiers the wave system places, by role.
inline constexpr const char* kSniperEnemyPrefab = "enemy_sniper";
inline constexpr const char* kGunnerEnemyPrefab = "enemy_gunner";
inline constexpr const char* kTdmEnemyPrefab = "enemy_tdm";
// The player's side in a team battle.
inline constexpr const char* kCompanionPrefab = "companion_tdm";

// Lives a campaign mission starts with.
inline constexpr int kMissionLives = 3;

void buildMissionScene(Runtime& runtime, const std::filesystem::path& dataDir);
void registerMissionScene(Runtime& runtime);

}  // namespace rl
