#pragma once
// A clip played once at a point in the world (a death cry, a head-shot ping, a missile's
// boom) on an object of its own that is under the sound settings before it starts: with
// the sound switched off it is silent from its first sample.
#include "platform/core/Math.h"
#include "platform/fpskit/PositionalClipPlayer.h"

#include <memory>

namespace rl {

class AudioClip;
class GameObject;
class Runtime;

GameObject* playGovernedAt(Runtime& runtime, std::shared_ptr<AudioClip> clip, const Vec3& position,
                           const ClipPlayback& settings = {});

}  // namespace rl
