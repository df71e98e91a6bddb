#pragma once
// The short radio tone of a kill in a team battle (the wave system's DeadSound, played
// at every soldier, companion or player down), generated once and kept.
#include <memory>

namespace rl {

class AudioClip;

std::shared_ptr<AudioClip> teamKillSound();

}  // namespace rl
