/*
 * Builds keyframe tracks per child path and samples them at a clip time. The key-adding calls
 * clamp the time, find or create the track, and insert in time order, which the binary search in
 * sampling relies on. A player turns elapsed time into clip time with wrapTime and passes that to
 * sample, which blends the two keys around it for each property.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// An equal time overwrites the value, so key times stay strictly increasing and no two neighbours
// span zero time.
template <class Key, class V>
void insertKey(std::vector<Key>& keys, float time, const V& value) {
  auto it = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Key& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == time) it->value = value;
  else keys.insert(it, Key{time, value});
}

// The pair of keys around t and how far t is from the first to the second.
template <class Key>
bool bracket(const std::vector<Key>& keys, float t, std::size_t& a, std::size_t& b, float& u) {
  if (keys.empty()) return false;
  // Before the first key or after the last the end key is held: both indices name it and u is 0. A
  // single key takes this path too.
  if (t <= keys.front().time) {
    a = b = 0;
    u = 0.0f;
    return true;
  }
  if (t >= keys.back().time) {
    a = b = keys.size() - 1;
    u = 0.0f;
    return true;
  }
  // Here t lies strictly between the first and last key, so b is at least 1 and a valid index.
  // Keys at 0, 1 and 3 with t = 1.5 give a = 1, b = 2, u = 0.25.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float time, const Key& k) { return time < k.time; });
  b = static_cast<std::size_t>(it - keys.begin());
  a = b - 1;
  float span = keys[b].time - keys[a].time;
  u = span > 0.0f ? (t - keys[a].time) / span : 0.0f;
  return true;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool looping, KeyInterpolation interpolation)
    : name_(std::move(name)), length_(length), looping_(looping), interpolation_(interpolation) {
  // The negated test also catches NaN. Length must stay positive because it is used as a divisor.
  if (!(length_ >= kMinLength)) {
    log::warn("AnimationClip '{}': length {} is not usable, using {} s", name_, length, kMinLength);
    length_ = kMinLength;
  }
}

float AnimationClip::clampKeyTime(float time) const {
  // NaN would pass through std::clamp unchanged and break the sorted order of the keys.
  if (std::isnan(time)) {
    log::warn("AnimationClip '{}': a key time is not a number, put at 0", name_);
    return 0.0f;
  }
  return std::clamp(time, 0.0f, length_);
}

// trackIndex_ stores positions in tracks_, so a track must keep its place once added. The returned
// reference lasts until the next new track, since push_back may move the storage.
ClipTrack& AnimationClip::trackFor(std::string_view path) {
  auto it = trackIndex_.find(std::string(path));
  if (it != trackIndex_.end()) return tracks_[it->second];
  trackIndex_.emplace(std::string(path), static_cast<int>(tracks_.size()));
  tracks_.push_back(ClipTrack{std::string(path), {}, {}, {}});
  return tracks_.back();
}

AnimationClip& AnimationClip::position(std::string_view path, float time, const Vec3& value) {
  insertKey(trackFor(path).position, clampKeyTime(time), value);
  return *this;
}

AnimationClip& AnimationClip::rotation(std::string_view path, float time, const Vec3& eulerDegrees) {
  return rotation(path, time, eulerToQuat(eulerDegrees));
}

AnimationClip& AnimationClip::rotation(std::string_view path, float time, const Quat& value) {
  insertKey(trackFor(path).rotation, clampKeyTime(time), glm::normalize(value));
  return *this;
}

AnimationClip& AnimationClip::scale(std::string_view path, float time, const Vec3& value) {
  insertKey(trackFor(path).scale, clampKeyTime(time), value);
  return *this;
}

AnimationClip& AnimationClip::event(float time, std::string message) {
  if (message.empty()) {
    log::warn("AnimationClip '{}': an event without a message name is ignored", name_);
    return *this;
  }
  float t = clampKeyTime(time);
  // Events at the same time are all kept, in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), t,
                             [](float v, const AnimationEvent& e) { return v < e.time; });
  events_.insert(it, AnimationEvent{t, MessageId(message)});
  return *this;
}

int AnimationClip::findTrack(std::string_view path) const {
  auto it = trackIndex_.find(std::string(path));
  return it == trackIndex_.end() ? -1 : it->second;
}

float AnimationClip::wrapTime(double elapsed) const {
  if (!(elapsed > 0.0)) return 0.0f;
  if (!looping_) return static_cast<float>(std::min(elapsed, static_cast<double>(length_)));
  // In a looping 1 s clip, 2.5 s maps to 0.5 and exactly 1 s maps to 0, whereas a clip that
  // doesn't loop stays at 1.
  return static_cast<float>(std::fmod(elapsed, static_cast<double>(length_)));
}

float AnimationClip::blendFactor(float t) const {
  return interpolation_ == KeyInterpolation::Smooth ? t * t * (3.0f - 2.0f * t) : t;
}

TrackSample AnimationClip::sample(std::size_t track, float clipTime) const {
  TrackSample out;
  if (track >= tracks_.size()) return out;
  const ClipTrack& tr = tracks_[track];
  // These are set only when bracket returns true, so they may be read only inside the branches
  // below.
  std::size_t a, b;
  float u;
  if (bracket(tr.position, clipTime, a, b, u)) {
    out.hasPosition = true;
    out.position = glm::mix(tr.position[a].value, tr.position[b].value, blendFactor(u));
  }
  if (bracket(tr.rotation, clipTime, a, b, u)) {
    out.hasRotation = true;
    out.rotation = slerp(tr.rotation[a].value, tr.rotation[b].value, blendFactor(u));
  }
  if (bracket(tr.scale, clipTime, a, b, u)) {
    out.hasScale = true;
    out.scale = glm::mix(tr.scale[a].value, tr.scale[b].value, blendFactor(u));
  }
  return out;
}

}  // namespace rl
