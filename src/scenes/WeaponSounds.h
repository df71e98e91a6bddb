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

}  // namespace rl
