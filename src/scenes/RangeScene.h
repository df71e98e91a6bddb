#pragma once
// "assult_scene", the test drive: a shooting range where the weapon chosen in the arsenal
// ("test_weapon_no") is held and fired, with the mission's controls, scope, recoil and
// reload. Steel plates ring and swing, paper targets keep their holes, dummy soldiers
// stand at 50, 100, 200 and 300 m and fall when hit. Back returns to the arsenal through
// the loading screen; nothing is bought or spent here.
#include <filesystem>

namespace rl {

class Runtime;

inline constexpr const char* kRangeScene = "assult_scene";
// Where the dummies stand, metres from the firing line.
inline constexpr float kRangeDummyDistances[] = {50.0f, 100.0f, 200.0f, 300.0f};

void buildRangeScene(Runtime& runtime, const std::filesystem::path& dataDir);
void registerRangeScene(Runtime& runtime);

}  // namespace rl
