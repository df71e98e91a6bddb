#pragma once
// What moves in the battlefield beyond the fight itself: the timed bombardment over the
// first environment's points and the cars driving their rounds in the scenery.
#include <functional>

namespace rl {

class Runtime;
class game_starter;
struct MissionPointObjects;

// `ground` gives the terrain's height under (x, z).
void addBattlefieldScenery(Runtime& runtime, const MissionPointObjects& points, game_starter& starter,
                           const std::function<float(float, float)>& ground);

}  // namespace rl
