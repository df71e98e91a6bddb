/*
 * Plays clip states on the transforms below an object and fades from one state to the next. Each
 * Update advances the playing state, and during a fade the one being left, sending the clip events
 * that were passed; it then looks for a transition if no fade is running, and writes the pose.
 * dest_ is the state being played or faded to, source_ the one being left. serial_ changes
 * whenever play or startTransition replaces the state, which is how Update and advance notice a
 * switch made by an event receiver.
 */
#include "platform/anim/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// The name getters return references, so the "no state" answer has to outlive the call.
const std::string kNoState;

// Clip plays a single frame may run through; beyond this a huge step skips events
// rather than flooding the object with messages.
constexpr int kMaxCyclesPerStep = 16;

// Consecutive animators get different phases, which spreads the reduced-rate pose writes of
// distant figures over several frames.
unsigned nextPosePhase() {
  static unsigned counter = 0;
  return counter++;
}

std::string_view leafName(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A state is always stored with a clip and a finite, non-negative speed, so playback code can
// dereference the clip and use the speed without checking.
AnimatorState& Animator::addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  if (!clip) {
    log::warn("Animator on '{}': state '{}' has no clip; it plays an empty one", gameObject().name(), name);
    clip = std::make_shared<AnimationClip>(name, 1.0f, true);
  }
  if (!std::isfinite(speed) || speed < 0.0f) {
    log::warn("Animator on '{}': state '{}' speed {} is not usable, using 1", gameObject().name(), name, speed);
    speed = 1.0f;
  }
  if (int existing = findState(name); existing >= 0) {
    log::warn("Animator on '{}': state '{}' added twice; the later one replaces it", gameObject().name(), name);
    // The slot keeps its index, so a playback already pointing at it continues with the new clip.
    // The empty binding list makes resolve look the children up again.
    slots_[existing] = Slot{AnimatorState{std::move(name), std::move(clip), speed}, {}};
    return slots_[existing].state;
  }
  // The first state added becomes the default unless one was named earlier. The name is copied
  // here because the next line moves it away.
  if (slots_.empty() && defaultState_.empty()) defaultState_ = name;
  slots_.push_back(Slot{AnimatorState{std::move(name), std::move(clip), speed}, {}});
  return slots_.back().state;
}

void Animator::setDefaultState(std::string name) { defaultState_ = std::move(name); }

// The caller fills in trigger, conditions and duration through the returned reference. Left as it
// is, the transition waits for its state to play through once.
AnimatorTransition& Animator::addTransition(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

AnimatorTransition& Animator::addAnyStateTransition(std::string to) {
  AnimatorTransition& t = addTransition({}, std::move(to));
  t.fromAnyState = true;
  return t;
}

// A trigger stays set until a transition that needs it is taken or it is reset, so one set during
// a fade is still there when the fade ends.
void Animator::setTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::resetTrigger(const std::string& name) { triggers_.erase(name); }

// A bool that was never set reads as false here, yet conditionsHold fails an IfNot test on it.
bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
float Animator::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
int Animator::getInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

int Animator::findState(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].state.name == name) return static_cast<int>(i);
  return -1;
}

// Cuts to the state without a fade and restarts it even if it is already playing. Playback time is
// held in seconds, so 0.5 in a 2 s clip starts at 1 s.
void Animator::play(const std::string& stateName, float normalizedTime) {
  int index = findState(stateName);
  if (index < 0) {
    log::warn("Animator on '{}': no state '{}' to play", gameObject().name(), stateName);
    return;
  }
  if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) normalizedTime = 0.0f;
  dest_ = Playback{index, normalizedTime * slots_[index].state.clip->length()};
  source_ = Playback{};
  fading_ = false;
  ++serial_;
}

void Animator::crossFade(const std::string& stateName, float seconds) {
  int index = findState(stateName);
  if (index < 0) {
    log::warn("Animator on '{}': no state '{}' to cross-fade to", gameObject().name(), stateName);
    return;
  }
  startTransition(index, seconds);
}

const std::string& Animator::currentStateName() const {
  const Playback& p = reported();
  return p.state >= 0 ? slots_[p.state].state.name : kNoState;
}

const std::string& Animator::nextStateName() const {
  return fading_ && dest_.state >= 0 ? slots_[dest_.state].state.name : kNoState;
}

// Passes are counted, not wrapped: 2.5 is halfway through the third pass. The clip constructor
// keeps length positive, so the division is defined.
float Animator::totalNormalized(const Playback& p) const {
  if (p.state < 0) return 0.0f;
  return static_cast<float>(p.time / slots_[p.state].state.clip->length());
}

float Animator::totalNormalizedTime() const { return totalNormalized(reported()); }

float Animator::normalizedTime() const {
  const Playback& p = reported();
  float total = totalNormalized(p);
  // Looping clips report only the fraction, so 2.5 becomes 0.5. Other clips can report more than
  // 1, because their time keeps running after the end.
  if (p.state >= 0 && slots_[p.state].state.clip->looping()) return total - std::floor(total);
  return total;
}

Animator::Animator() : posePhase_(nextPosePhase()) {}

// Returns how many frames lie between pose writes, comparing squared distances to avoid a square
// root. With fullDetailDistance 10 and zoom 1, a figure up to 10 units away is posed every frame,
// up to 20 every second frame, and beyond that every fourth. Zoom 2 makes 20 units count as 10.
int Animator::poseEvery() const {
  if (!viewer || !(fullDetailDistance > 0.0f)) return 1;
  Vec3 d = transform().position() - viewer->position();
  const float zoom = std::isfinite(viewerZoom) ? std::max(viewerZoom, 1e-3f) : 1.0f;
  float near = fullDetailDistance * fullDetailDistance, distance2 = glm::dot(d, d) / (zoom * zoom);
  if (distance2 <= near) return 1;
  return distance2 <= 4.0f * near ? 2 : 4;
}

// Also forgets which children were reported missing, so a path that still can't be found is logged
// again.
void Animator::rebind() {
  for (Slot& s : slots_) s.bound.clear();
  missingReported_.clear();
}

void Animator::Update() {
  // The default state is looked up at the first update, not when it is named, so setDefaultState
  // may come before addState. Until it is found, Update tries again every frame but warns once.
  if (dest_.state < 0) {
    int index = findState(defaultState_);
    if (index < 0) {
      if (!reportedNoStates_) {
        if (slots_.empty()) log::warn("Animator on '{}': has no states to play", gameObject().name());
        else log::warn("Animator on '{}': no default state '{}' to start in", gameObject().name(), defaultState_);
      }
      reportedNoStates_ = true;
      return;
    }
    dest_ = Playback{index, 0.0};
  }

  const Time& t = runtime().time();
  double dt = updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime() : t.deltaTime();
  // A negative or non-finite speed freezes playback.
  dt *= std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;

  // False means an event receiver switched state or disabled the animator. Carrying on would apply
  // this step's fade and transitions to a state that has just been replaced.
  if (!advance(dest_, dt)) return;
  if (fading_) {
    if (source_.state >= 0 && !advance(source_, dt)) return;
    fadeElapsed_ += static_cast<float>(dt);
    if (fadeElapsed_ >= fadeDuration_) {
      fading_ = false;
      source_ = Playback{};
    }
  }
  // Transitions are not considered during a fade, so only play or crossFade can interrupt one.
  // They are checked in the same frame the fade ends.
  if (!fading_) evaluateTransitions();
  // A state just entered shows at once; otherwise a far figure waits for its turn.
  const bool entered = serial_ != writtenSerial_;
  // With a period of 4 and phase 1, poses are written on frames 3, 7, 11 and so on. Time, events
  // and transitions have already been handled, so skipped frames affect only what is seen.
  if (!entered && (static_cast<unsigned>(t.frameCount()) + posePhase_) % static_cast<unsigned>(poseEvery()) != 0)
    return;
  writtenSerial_ = serial_;
  writePose();
}

// Moves a playback on and sends the events it passed; returns false when the caller must stop. The
// new time is stored before any message goes out, because a receiver may call play and overwrite
// this same playback, and writing it afterwards would undo that.
bool Animator::advance(Playback& p, double dt) {
  if (p.state < 0 || dt <= 0.0) return true;
  const AnimationClip& clip = *slots_[p.state].state.clip;
  double from = p.time;
  double to = from + dt * slots_[p.state].state.speed;
  p.time = to;
  const auto& events = clip.events();
  if (events.empty()) return true;

  // Each event fires once per pass: its time in every cycle inside [from, to).
  double length = clip.length();
  // For a looping 1 s clip stepping from 0.9 to 2.1, cycles 0 to 2 are checked: an event at 0.5
  // falls at 0.5, 1.5 and 2.5, and only 1.5 fires. The range includes its start and excludes its
  // end, so an event at 0 fires on the first step and one on a step boundary isn't sent twice.
  long long firstCycle = clip.looping() ? static_cast<long long>(std::floor(from / length)) : 0;
  long long lastCycle = clip.looping() ? static_cast<long long>(std::floor(to / length)) : 0;
  lastCycle = std::min(lastCycle, firstCycle + kMaxCyclesPerStep);
  unsigned serial = serial_;
  for (long long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    for (const AnimationEvent& e : events) {
      double at = static_cast<double>(cycle) * length + e.time;
      if (at < from || at >= to) continue;
      gameObject().sendMessage(e.message);
      // A receiver may have switched state or turned us off; the rest of this pass is moot.
      if (serial != serial_ || !isActiveAndEnabled()) return false;
    }
  }
  return true;
}

// Every condition must hold, and an empty list passes. A parameter that was never set fails in
// every mode, including IfNot and NotEqual.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    auto b = bools_.find(c.parameter);
    auto f = floats_.find(c.parameter);
    auto i = ints_.find(c.parameter);
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = b != bools_.end() && b->second; break;
      case ConditionMode::IfNot: ok = b != bools_.end() && !b->second; break;
      case ConditionMode::Greater:
        // Ordering tests prefer a float over an integer of the same name, while the equality tests
        // below prefer the integer.
        ok = f != floats_.end() ? f->second > c.threshold : i != ints_.end() && i->second > c.threshold;
        break;
      case ConditionMode::Less:
        ok = f != floats_.end() ? f->second < c.threshold : i != ints_.end() && i->second < c.threshold;
        break;
      case ConditionMode::Equals:
        // Integers are compared with the rounded threshold, so 2.6 matches 3; floats must match
        // exactly.
        ok = i != ints_.end() ? i->second == static_cast<int>(std::lround(c.threshold))
                              : f != floats_.end() && f->second == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = i != ints_.end() ? i->second != static_cast<int>(std::lround(c.threshold))
                              : f != floats_.end() && f->second != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes at most one transition per call: the first that passes every test wins, so the order of
// adding sets the priority.
void Animator::evaluateTransitions() {
  if (dest_.state < 0) return;
  const std::string& current = slots_[dest_.state].state.name;
  float progress = totalNormalized(dest_);
  // Any-state transitions first, then the current state's own, each in the order added.
  for (int pass = 0; pass < 2; ++pass) {
    for (AnimatorTransition& t : transitions_) {
      if (t.fromAnyState != (pass == 0)) continue;
      if (t.fromAnyState) {
        // Without this check an any-state transition whose conditions stay true would restart its
        // own state again and again.
        if (t.to == current && !t.canTransitionToSelf) continue;
      } else if (t.from != current) {
        continue;
      }
      if (!t.trigger.empty() && !triggers_.count(t.trigger)) continue;
      // A transition with neither trigger nor conditions would otherwise fire at once, so it waits
      // for progress 1. An exit time of 0.75 in a 2 s clip opens at 1.5 s and stays open on later
      // loops, since progress isn't wrapped.
      bool waitsForExit = t.hasExitTime || (t.trigger.empty() && t.conditions.empty());
      if (waitsForExit && progress < (t.hasExitTime ? t.exitTime : 1.0f)) continue;
      if (!conditionsHold(t)) continue;
      int to = findState(t.to);
      // An unknown target is logged once per transition and skipped, leaving its trigger set for
      // later candidates.
      if (to < 0) {
        if (!t.loggedUnknownTarget)
          log::warn("Animator on '{}': transition from '{}' leads to unknown state '{}'", gameObject().name(),
                    t.fromAnyState ? "any state" : t.from, t.to);
        t.loggedUnknownTarget = true;
        continue;
      }
      // The trigger is used up only here, after the other tests have passed, so one blocked by an
      // exit time or a condition stays pending.
      if (!t.trigger.empty()) triggers_.erase(t.trigger);
      startTransition(to, t.duration);
      return;
    }
  }
}

void Animator::startTransition(int to, float duration) {
  ++serial_;
  // A zero, negative or NaN duration cuts straight over, as does a start with nothing playing.
  // This also keeps fadeDuration_ positive for the division in writePose.
  if (!(duration > 0.0f) || dest_.state < 0) {
    dest_ = Playback{to, 0.0};
    source_ = Playback{};
    fading_ = false;
    return;
  }
  // A fade that interrupts another starts from the pose on screen, not from either state.
  source_ = fading_ ? Playback{} : dest_;
  dest_ = Playback{to, 0.0};
  Slot& slot = slots_[to];
  const auto& tracks = slot.state.clip->tracks();
  // The snapshot holds the current local pose, indexed like the destination clip's tracks. A track
  // whose child isn't found keeps its flags false, so nothing is blended from it.
  snapshot_.assign(tracks.size(), TrackSample{});
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (Transform* tf = resolve(slot, i)) {
      snapshot_[i] = TrackSample{true, true, true, tf->localPosition(), tf->localRotation(), tf->localScale()};
    }
  }
  fading_ = true;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = duration;
}

// Finds the child for a track, caching it per state. The cached child is used only while it is
// still below this object and its name matches the last part of the path; a child that was renamed
// or moved out is searched for again.
Transform* Animator::resolve(Slot& slot, std::size_t track) {
  const auto& tracks = slot.state.clip->tracks();
  if (slot.bound.size() != tracks.size()) slot.bound.assign(tracks.size(), Ref<Transform>{});
  Transform& root = transform();
  const std::string& path = tracks[track].path;
  if (Transform* cached = slot.bound[track].get()) {
    bool valid = path.empty() ? cached == &root
                              : cached != &root && cached->isChildOf(root) &&
                                    cached->gameObject().name() == leafName(path);
    if (valid) return cached;
  }
  Transform* found = path.empty() ? &root : root.find(path);
  slot.bound[track] = found;
  if (!found) {
    if (missingReported_.insert(path).second)
      log::warn("Animator on '{}': no child '{}' for clip '{}'; that track is skipped", gameObject().name(), path,
                slot.state.clip->name());
    return nullptr;
  }
  // Once found, the path may be reported again if the child later disappears.
  missingReported_.erase(path);
  return found;
}

void Animator::writePose() {
  if (dest_.state < 0) return;
  Slot& slot = slots_[dest_.state];
  const AnimationClip& clip = *slot.state.clip;
  float clipTime = clip.wrapTime(dest_.time);
  // The fade weight runs from 0 for the old pose to 1 for the new: 0.05 s into a 0.2 s fade gives
  // 0.25.
  float w = fading_ ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
  const AnimationClip* sourceClip = fading_ && source_.state >= 0 ? slots_[source_.state].state.clip.get() : nullptr;
  float sourceTime = sourceClip ? sourceClip->wrapTime(source_.time) : 0.0f;

  for (std::size_t i = 0; i < clip.tracks().size(); ++i) {
    Transform* tf = resolve(slot, i);
    if (!tf) continue;
    TrackSample to = clip.sample(i, clipTime);
    if (fading_) {
      // The snapshot is the starting pose, replaced below by the source clip's live values where
      // it has keys, so the state being left keeps moving during the fade. After an interrupted
      // fade there is no source and the snapshot alone is used.
      TrackSample from = i < snapshot_.size() ? snapshot_[i] : TrackSample{};
      if (sourceClip) {
        int j = sourceClip->findTrack(clip.tracks()[i].path);
        if (j >= 0) {
          TrackSample s = sourceClip->sample(static_cast<std::size_t>(j), sourceTime);
          if (s.hasPosition) from.position = s.position, from.hasPosition = true;
          if (s.hasRotation) from.rotation = s.rotation, from.hasRotation = true;
          if (s.hasScale) from.scale = s.scale, from.hasScale = true;
        }
      }
      // Blending leaves the flags in "to" alone, so a property the new clip has no keys for is
      // still not written.
      if (from.hasPosition) to.position = glm::mix(from.position, to.position, w);
      if (from.hasRotation) to.rotation = slerp(from.rotation, to.rotation, w);
      if (from.hasScale) to.scale = glm::mix(from.scale, to.scale, w);
    }
    if (to.hasPosition) tf->setLocalPosition(to.position);
    if (to.hasRotation) tf->setLocalRotation(to.rotation);
    if (to.hasScale) tf->setLocalScale(to.scale);
  }

  // Parts only the state being left animates keep following it until the fade ends.
  if (sourceClip) {
    Slot& sourceSlot = slots_[source_.state];
    for (std::size_t j = 0; j < sourceClip->tracks().size(); ++j) {
      // Tracks present in both clips were blended above; writing them here would replace the blend
      // with the old pose.
      if (clip.findTrack(sourceClip->tracks()[j].path) >= 0) continue;
      Transform* tf = resolve(sourceSlot, j);
      if (!tf) continue;
      TrackSample s = sourceClip->sample(j, sourceTime);
      if (s.hasPosition) tf->setLocalPosition(s.position);
      if (s.hasRotation) tf->setLocalRotation(s.rotation);
      if (s.hasScale) tf->setLocalScale(s.scale);
    }
  }
}

}  // namespace rl
