#pragma once
// The mission's music, made in code like every other sound we ship: a calm bed for the
// wait on the post, a combat bed with a drum pulse once the shooting starts (both loop
// without a seam), and the short stingers of a won and a lost mission. Each is made once,
// when first asked for, and shared.
#include <memory>

namespace rl {

class AudioClip;

enum class MissionTrack { Calm, Combat };
enum class MissionStinger { Success, Fail };

std::shared_ptr<AudioClip> missionMusic(MissionTrack track);
std::shared_ptr<AudioClip> missionStinger(MissionStinger stinger);

}  // namespace rl
