#pragma once
// The shell of the battlefield's timed bombardment: a dark round with a faint glow and a
// falling whistle, bursting on the ground with the scene's explosion.
#include <memory>

namespace rl {

class AudioClip;
class Runtime;

inline constexpr const char* kBombardmentShellPrefab = "bombardment_shell";
inline constexpr const char* kShellBurstPrefab = "bombardment_burst";

void registerBombardmentPrefab(Runtime& runtime);
std::shared_ptr<AudioClip> shellWhistleClip();

}  // namespace rl
