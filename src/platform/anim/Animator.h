#pragma once
// Plays keyframed clips on the children of its object through a small state machine:
// states, trigger/condition/exit-time transitions with cross-fades, and animation events
// sent by name to the object. It samples and writes the pose in Update, so LateUpdate
// code (aim offsets, the ragdoll hand-over) always sees this frame's pose and may override it.
//
// Rules the game relies on:
// - A trigger stays set until a transition consumes it or it is reset, so a trigger set
//   in a state with no transition for it fires as soon as a state that has one is entered.
// - Transitions are not evaluated during a cross-fade; triggers set meanwhile wait.
// - During a cross-fade the current state is still the one being left (as the game's
//   checks expect); nextStateName() is the one being entered.
// - A disabled animator (or one on an inactive object) neither advances nor writes: the
//   pose stays where it is and playback resumes from the same point when enabled again.
// - Given a viewer, a far figure's pose is written on fewer frames (see poseEvery); its
//   clock, transitions and events still run every frame.
#include "platform/anim/AnimatorTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rl {

class Animator : public Component {
 public:
  Animator();
  float speed = 1.0f;  // multiplies every state's speed; negative counts as 0
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // --- building the state machine ---
  // The first state added is the default unless setDefaultState names another.
  AnimatorState& addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  bool hasState(std::string_view name) const { return findState(name) >= 0; }
  void setDefaultState(std::string name);
  AnimatorTransition& addTransition(std::string from, std::string to);
  AnimatorTransition& addAnyStateTransition(std::string to);

  // --- parameters ---
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
  void setBool(const std::string& name, bool value) { bools_[name] = value; }
  bool getBool(const std::string& name) const;
  void setFloat(const std::string& name, float value) { floats_[name] = value; }
  float getFloat(const std::string& name) const;
  void setInteger(const std::string& name, int value) { ints_[name] = value; }
  int getInteger(const std::string& name) const;

  // --- playback ---
  // Jumps to a state at once (no cross-fade, no events for the part jumped over).
  void play(const std::string& stateName, float normalizedTime = 0.0f);
  void crossFade(const std::string& stateName, float seconds);
  // The state playing (the one being left while a cross-fade runs); "" before the first frame.
  const std::string& currentStateName() const;
  bool isInState(std::string_view name) const { return currentStateName() == name; }
  // 0..1 over one play of the current state's clip; past 1 once a non-looping clip has
  // ended; the fraction of the running cycle for a looping one.
  float normalizedTime() const;
  // Clip plays since the state was entered, without wrapping (exit times compare against it).
  float totalNormalizedTime() const;
  bool isInTransition() const { return fading_; }
  const std::string& nextStateName() const;

  // Forgets the cached children, e.g. after parts were renamed.
  void rebind();

  // --- level of detail ---
  // Whence the figure is seen (the main camera); empty: the pose is written every frame.
  Ref<Transform> viewer;
  // Within this many metres of the viewer the pose is written every frame, out to twice
  // as far every second frame, beyond that every fourth. 0 or less: every frame.
  float fullDetailDistance = 30.0f;
  // How many times the viewer magnifies (a scope): the figure counts as that much nearer.
  float viewerZoom = 1.0f;
  // Frames between pose writes at the figure's distance from the viewer now (1, 2 or 4).
  int poseEvery() const;

  void Update() override;

 private:
  struct Slot {
    AnimatorState state;
    std::vector<Ref<Transform>> bound;  // one per clip track
  };
  struct Playback {
    int state = -1;  // -1: a frozen pose (the snapshot) rather than a playing state
    double time = 0.0;  // clip seconds since the state was entered
  };

  int findState(std::string_view name) const;
  const Playback& reported() const { return fading_ && source_.state >= 0 ? source_ : dest_; }
  float totalNormalized(const Playback& p) const;
  // Advances a playback and sends the events it passed; false if a handler changed the state.
  bool advance(Playback& p, double dt);
  void evaluateTransitions();
  bool conditionsHold(const AnimatorTransition& t) const;
  void startTransition(int to, float duration);
  Transform* resolve(Slot& slot, std::size_t track);
  void writePose();

  std::deque<Slot> slots_;
  std::deque<AnimatorTransition> transitions_;
  std::string defaultState_;
  std::unordered_set<std::string> triggers_;
  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, int> ints_;

  Playback dest_;
  Playback source_;
  bool fading_ = false;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  std::vector<TrackSample> snapshot_;  // the destination's parts when the fade began
  unsigned serial_ = 0;                // bumped on every state change
  unsigned writtenSerial_ = ~0u;       // serial_ when the pose was last written
  unsigned posePhase_;                 // spreads the thinned writes of a crowd over frames
  std::unordered_set<std::string> missingReported_;
  bool reportedNoStates_ = false;
};

}  // namespace rl
