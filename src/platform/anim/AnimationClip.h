#pragma once
// A keyframed clip of local transforms for named children of an animated object. The
// game has no art, so every clip is built in code from a handful of keys per body part.
#include "platform/core/Math.h"
#include "platform/core/Message.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rl {

enum class KeyInterpolation {
  Linear,
  Smooth,  // eases in and out of every key (smoothstep between neighbours)
};

struct Vec3Key {
  float time;
  Vec3 value;
};

struct QuatKey {
  float time;
  Quat value;
};

// The keys of one child, addressed by its path below the animated object ("" is the
// object itself, "Pelvis/Spine" a grandchild).
struct ClipTrack {
  std::string path;
  std::vector<Vec3Key> position;
  std::vector<QuatKey> rotation;
  std::vector<Vec3Key> scale;
};

// What a track says about its child at one moment; a property without keys is absent.
struct TrackSample {
  bool hasPosition = false;
  bool hasRotation = false;
  bool hasScale = false;
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
};

// A message sent by name to the animated object when playback passes `time`.
struct AnimationEvent {
  float time;
  MessageId message;
};

class AnimationClip {
 public:
  // A length that is not positive (or not a number) falls back to kMinLength.
  AnimationClip(std::string name, float length, bool looping = false,
                KeyInterpolation interpolation = KeyInterpolation::Linear);

  static constexpr float kMinLength = 1.0f / 60.0f;

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool looping() const { return looping_; }
  void setLooping(bool looping) { looping_ = looping; }
  KeyInterpolation interpolation() const { return interpolation_; }
  void setInterpolation(KeyInterpolation interpolation) { interpolation_ = interpolation; }

  // Keys may be added in any order; times outside [0, length] are clamped into it and a
  // key at the time of an existing one replaces it. Rotations in Euler degrees or as a quaternion.
  AnimationClip& position(std::string_view path, float time, const Vec3& value);
  AnimationClip& rotation(std::string_view path, float time, const Vec3& eulerDegrees);
  AnimationClip& rotation(std::string_view path, float time, const Quat& value);
  AnimationClip& scale(std::string_view path, float time, const Vec3& value);
  AnimationClip& event(float time, std::string message);

  const std::vector<ClipTrack>& tracks() const { return tracks_; }
  // Index of the track for a path, or -1.
  int findTrack(std::string_view path) const;
  // Events in time order.
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Clip time for a time since the clip started: wrapped when looping, else held at the end.
  float wrapTime(double elapsed) const;
  // The track's values at a clip time in [0, length].
  TrackSample sample(std::size_t track, float clipTime) const;

 private:
  ClipTrack& trackFor(std::string_view path);
  float clampKeyTime(float time) const;
  float blendFactor(float t) const;

  std::string name_;
  float length_;
  bool looping_;
  KeyInterpolation interpolation_;
  std::vector<ClipTrack> tracks_;
  std::unordered_map<std::string, int> trackIndex_;
  std::vector<AnimationEvent> events_;
};

}  // namespace rl
