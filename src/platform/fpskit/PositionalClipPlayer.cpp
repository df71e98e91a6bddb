/*
 * Builds a throwaway object with an audio source and a timer, and destroys it once the timer runs
 * out. Both forms of play go through prepare, which checks the clip, brings the settings into
 * range and works out the lifetime. Update then counts game time against that lifetime.
 */
#include "platform/fpskit/PositionalClipPlayer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// Clamping alone wouldn't reliably remove a NaN, so settings pass through here first.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

GameObject* PositionalClipPlayer::play(Runtime& runtime, std::shared_ptr<AudioClip> clip, const Vec3& position,
                                       const ClipPlayback& settings) {
  GameObject* object = prepare(runtime, std::move(clip), position, settings);
  // A refused clip comes back as null and is passed on to the caller.
  if (object)
    if (auto* source = object->getComponent<AudioSource>()) source->play();
  return object;
}

GameObject* PositionalClipPlayer::prepare(Runtime& runtime, std::shared_ptr<AudioClip> clip, const Vec3& position,
                                          const ClipPlayback& settings) {
  if (!clip || clip->empty()) {
    log::warn("fpskit: positional clip '{}' has no sound; nothing played", clip ? clip->name() : "(none)");
    return nullptr;
  }
  float pitch = finiteOr(settings.pitch, 1.0f);
  // The lifetime below divides by the pitch, so zero, negative and tiny values can't be let
  // through. A non-finite pitch has already become 1 and gives no warning.
  if (pitch <= 0.01f) {
    log::warn("fpskit: positional clip '{}' asked for pitch {}; using 1", clip->name(), settings.pitch);
    pitch = 1.0f;
  }
  float minDistance = std::max(0.01f, finiteOr(settings.minDistance, 1.0f));
  // The far distance never falls below the near one: a minimum of 5 with a maximum of 2 gives 5
  // for both.
  float maxDistance = std::max(minDistance, finiteOr(settings.maxDistance, 500.0f));

  GameObject& object = runtime.createObject("One shot audio (" + clip->name() + ")");
  object.transform().setPosition(position);
  runtime.beginBuild();
  auto& source = object.addComponent<AudioSource>(clip, false);
  source.volume = std::clamp(finiteOr(settings.volume, 1.0f), 0.0f, 1.0f);
  source.spatialBlend = std::clamp(finiteOr(settings.spatialBlend, 1.0f), 0.0f, 1.0f);
  source.pitch = pitch;
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  auto& player = object.addComponent<PositionalClipPlayer>();
  // A little over the clip, so the tail isn't cut when the frame falls short of it.
  player.lifetime_ = static_cast<float>(clip->length()) / pitch + 0.1f;
  runtime.endBuild();
  return &object;
}

GameObject* PositionalClipPlayer::play(Runtime& runtime, std::shared_ptr<AudioClip> clip, const Vec3& position,
                                       float volume, float spatialBlend, float pitch, float minDistance,
                                       float maxDistance) {
  return play(runtime, std::move(clip), position, ClipPlayback{volume, spatialBlend, pitch, minDistance, maxDistance});
}

void PositionalClipPlayer::Update() {
  if (requested_) return;
  // Time counts from the first update, not from the start of the sound, so a caller of prepare who
  // delays playing uses up part of the lifetime.
  elapsed_ += runtime().time().deltaTime();
  if (elapsed_ < lifetime_) return;
  // Keeps the destruction from being asked for twice if another update comes before the object is
  // gone.
  requested_ = true;
  runtime().destroy(gameObject());
}

}  // namespace rl
