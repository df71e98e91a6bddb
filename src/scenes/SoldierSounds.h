#pragma once
// A soldier's sounds, generated once and shared (the game has no recorded voices or foley
// for soldiers): his cry as he dies, the ping of a head shot, his body hitting the ground.
#include <memory>

namespace rl {

class AudioClip;

std::shared_ptr<AudioClip> soldierDeathCry();
std::shared_ptr<AudioClip> soldierHeadShotPing();
// Two variants (0 and 1; any other number picks one of them).
std::shared_ptr<AudioClip> soldierBodyFall(int variant);

}  // namespace rl
