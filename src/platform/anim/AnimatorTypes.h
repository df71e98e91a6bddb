#pragma once
// The pieces an Animator's state machine is assembled from.
#include "platform/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace rl {

enum class AnimatorUpdateMode {
  Normal,         // scaled game time: frozen at time scale 0
  UnscaledTime,   // real frame time, for menus and slow-motion shots
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// A test of one bool/float/int parameter. If/IfNot read a bool; Greater/Less a float (or
// an int when no float has that name); Equals/NotEqual an int (or a float). A parameter
// that was never set fails every test.
struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

// From a state (or from any state) to another. It fires when its trigger is set (the
// trigger is then consumed), its conditions hold and, with an exit time, once the source
// state's normalized time has reached it. A transition with no trigger and no
// condition always waits for an exit time (1 unless set), so it can't fire every frame.
struct AnimatorTransition {
  std::string from;  // empty with fromAnyState
  std::string to;
  bool fromAnyState = false;
  // Any-state transitions skip the state they lead to unless this is set.
  bool canTransitionToSelf = false;
  std::string trigger;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // in normalized time of the source state
  float duration = 0.1f;  // cross-fade, in seconds of animator time

  AnimatorTransition& onTrigger(std::string name) {
    trigger = std::move(name);
    return *this;
  }
  AnimatorTransition& atExitTime(float normalized = 1.0f) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorTransition& crossFade(float seconds) {
    duration = seconds;
    return *this;
  }
  AnimatorTransition& when(std::string parameter, ConditionMode mode, float threshold = 0.0f) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
  }
  AnimatorTransition& toSelf(bool allowed = true) {
    canTransitionToSelf = allowed;
    return *this;
  }
  bool loggedUnknownTarget = false;
};

}  // namespace rl
