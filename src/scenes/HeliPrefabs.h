#pragma once
// The enemy attack helicopter (tandem cockpit, stub wings with rocket pods, skids, a chin
// cannon, turning main and tail rotors), its wreck in two stages, and its generated rotor
// sound. Built larger than life so it reads as a gunship from the post.
#include <memory>

namespace rl {

class AudioClip;
class Runtime;

inline constexpr const char* kEnemyHeliPrefab = "enemy_heli";
inline constexpr const char* kHeliWreckPrefab = "heli_wreck";
inline constexpr const char* kHeliWreckBurningPrefab = "heli_wreck_burning";

void registerHeliPrefabs(Runtime& runtime);

// The rotors' beat over the turbine, a seamless loop.
std::shared_ptr<AudioClip> heliRotorClip();

}  // namespace rl
