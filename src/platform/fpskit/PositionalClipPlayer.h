#pragma once
// Plays a clip once at a point in the world on an object of its own, which goes away when
// the sound has finished: a death cry where the soldier fell, a head-shot ping.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace rl {

class AudioClip;
class AudioSource;
class GameObject;
class Runtime;

struct ClipPlayback {
  float volume = 1.0f;
  float spatialBlend = 1.0f;  // 0 flat, 1 fully positional
  float pitch = 1.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
};

class PositionalClipPlayer : public Component {
 public:
  // Creates the sounding object at `position` and starts the clip. A missing or empty clip
  // is logged and plays nothing (null is returned); odd settings are brought into range.
  static GameObject* play(Runtime& runtime, std::shared_ptr<AudioClip> clip, const Vec3& position,
                          const ClipPlayback& settings = {});
  // The same object, not started yet: for a caller that puts the source under its own
  // settings first and then plays it (the object's AudioSource).
  static GameObject* prepare(Runtime& runtime, std::shared_ptr<AudioClip> clip, const Vec3& position,
                             const ClipPlayback& settings = {});
  static GameObject* play(Runtime& runtime, std::shared_ptr<AudioClip> clip, const Vec3& position,
                          float volume, float spatialBlend, float pitch, float minDistance, float maxDistance);

  // Seconds of game time the object lives: the clip's length at its pitch, plus a margin.
  float lifetime() const { return lifetime_; }

  void Update() override;

 private:
  float lifetime_ = 0.0f;
  float elapsed_ = 0.0f;
  bool requested_ = false;
};

}  // namespace rl
