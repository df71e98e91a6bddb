/*
 * Prepares the clip's object, governs it as an effects source and only then plays it, giving null
 * when no object could be prepared.
 */
#include "audio/GovernedClipPlayer.h"

#include "audio/AudioPause.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace rl {

GameObject* playGovernedAt(Runtime& runtime, std::shared_ptr<AudioClip> clip, const Vec3& position,
                           const ClipPlayback& settings) {
  GameObject* object = PositionalClipPlayer::prepare(runtime, std::move(clip), position, settings);
  if (!object) return nullptr;
  AudioPause::govern(*object, false);
  if (auto* source = object->getComponent<AudioSource>()) source->play();
  return object;
}

}  // namespace rl
