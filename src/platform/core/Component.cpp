/*
 * Turns a component's flags into a single live state and passes its delayed calls and sequences to
 * the runtime. refreshLive() compares the wanted state with the current one and runs the enable or
 * disable steps only on a change. The other methods are thin forwards that reach the runtime
 * through the owning object, so they can't be used in a constructor, where owner_ is still null.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace rl {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
Runtime& Component::runtime() const { return owner_->runtime(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  refreshLive();
}

void Component::refreshLive() {
  bool want = awakened_ && enabled_ && !destroyed_ && owner_->activeInHierarchy_ && !owner_->dead_;
  if (want == live_) return;
  // Set before the hooks run, so isActiveAndEnabled() is already true inside OnEnable, and a
  // nested call sees the new state.
  live_ = want;
  Runtime& rt = runtime();
  if (want) {
    OnEnable();
    if (!live_) return;  // switched itself off again in OnEnable
    // A component that has not started yet is queued for Start instead of being hooked on here.
    if (started_) rt.hookOn(*this);
    else rt.queueStart(*this);
  } else {
    rt.hookOff(*this);
    OnDisable();
    // Disabling a component leaves its sequences running; losing its object does not.
    if (!owner_->activeInHierarchy_ || owner_->dead_ || destroyed_) rt.stopSequences(*this, nullptr, 0);
  }
}

void Component::invoke(MessageId method, float delaySeconds) {
  runtime().addInvoke(*this, method, delaySeconds, -1.0f);
}

void Component::invokeRepeating(MessageId method, float delaySeconds, float repeatSeconds) {
  // The one-shot invoke() passes -1 as its repeat time, so a negative interval is raised to 0 to
  // stay a repeating call.
  runtime().addInvoke(*this, method, delaySeconds, repeatSeconds < 0.0f ? 0.0f : repeatSeconds);
}

void Component::cancelInvoke(MessageId method) { runtime().cancelInvokes(*this, &method); }
void Component::cancelInvoke() { runtime().cancelInvokes(*this, nullptr); }
bool Component::isInvoking(MessageId method) const { return runtime().hasInvoke(*this, &method); }
bool Component::isInvoking() const { return runtime().hasInvoke(*this, nullptr); }

SequenceHandle Component::startSequence(std::string name, Sequence sequence) {
  return runtime().addSequence(*this, std::move(name), std::move(sequence));
}

void Component::stopSequence(SequenceHandle handle) {
  // An empty handle has id 0, and a null name with id 0 is the call that stops every sequence,
  // hence the test.
  if (handle) runtime().stopSequences(*this, nullptr, handle.id);
}

void Component::stopSequence(const std::string& name) { runtime().stopSequences(*this, &name, 0); }
void Component::stopAllSequences() { runtime().stopSequences(*this, nullptr, 0); }
bool Component::isRunning(SequenceHandle handle) const {
  return handle && runtime().sequenceRunning(handle.id);
}

}  // namespace rl
