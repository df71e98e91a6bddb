#pragma once
// The weapons' sounds, generated once by name (we ship no recordings): shots are a sharp
// crack over a body of filtered noise, heavier and longer for bigger calibres; reloads
// are a pair of mechanical clicks; the empty click and the raise are short ticks.
#include <memory>
#include <string>

namespace rl {

class AudioClip;

// The clip for a sound name of weapons.json (cached); null for an empty name.
std::shared_ptr<AudioClip> weaponSound(const std::string& name);

// The gun post's own sounds: the barrel overheating, fire back once it cooled, and the
// mount running into a stop.
inline constexpr const char* kOverheatSound = "mg_overheat";
inline constexpr const char* kCooledSound = "mg_cooled";
inline constexpr const char* kMountStopSound = "mount_stop";

}  // namespace rl
