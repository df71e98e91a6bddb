#pragma once
// The air strike's aircraft and missile, built from primitives, with their sounds: a
// ground-attack jet with a roar of its own that lays contrails, and a missile with a
// flare and a smoke trail.
#include <memory>

namespace rl {

class AudioClip;
class Runtime;

inline constexpr const char* kAirStrikeJetPrefab = "air_strike_jet";
inline constexpr const char* kAirStrikeMissilePrefab = "air_strike_missile";

void registerAirStrikePrefabs(Runtime& runtime);

// The jet's engine (a loop) and the strike's boom.
std::shared_ptr<AudioClip> jetRoarClip();
std::shared_ptr<AudioClip> airStrikeBoomClip();

}  // namespace rl
