#include "platform/core/Sequence.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <vector>

namespace rl {

namespace {

void markSuspended(Sequence::promise_type& p, Sequence::Wait wait) {
  p.wait = wait;
  p.suspendedFrame = Runtime::current().time().frameCount();
}

bool waitIsOver(Sequence::promise_type& p) {
  const Time& t = Runtime::current().time();
  if (t.frameCount() <= p.suspendedFrame) return false;  // never twice in one frame
  switch (p.wait) {
    case Sequence::Wait::None:
    case Sequence::Wait::NextFrame: return true;
    case Sequence::Wait::ScaledUntil: return t.time() >= p.until;
    case Sequence::Wait::RealUntil: return t.realtimeSinceStartup() >= p.until;
    case Sequence::Wait::Predicate: return !p.predicate || p.predicate();
  }
  return true;
}

}  // namespace

void Sequence::promise_type::unhandled_exception() {
  // Game code doesn't throw; if a library does, end this sequence and say so.
  log::error("a sequence ended on an exception");
}

bool Sequence::await_suspend(Handle parent) {
  handle_.resume();
  if (handle_.done()) return false;  // finished at once: the parent carries on
  parent.promise().child = release();
  parent.promise().wait = Wait::None;
  return true;
}

void Seconds::await_suspend(Sequence::Handle h) const {
  markSuspended(h.promise(), Sequence::Wait::ScaledUntil);
  h.promise().until = Runtime::current().time().time() + seconds;
}

void RealSeconds::await_suspend(Sequence::Handle h) const {
  markSuspended(h.promise(), Sequence::Wait::RealUntil);
  h.promise().until = Runtime::current().time().realtimeSinceStartup() + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  markSuspended(h.promise(), Sequence::Wait::NextFrame);
}

void Until::await_suspend(Sequence::Handle h) {
  markSuspended(h.promise(), Sequence::Wait::Predicate);
  h.promise().predicate = std::move(predicate);
}

namespace sequence_detail {

bool step(Sequence::Handle root) {
  if (root.done()) return true;
  // The chain from the root down to the innermost sequence, which is the one waiting.
  std::vector<Sequence::Handle> chain{root};
  while (chain.back().promise().child) chain.push_back(chain.back().promise().child);
  if (!waitIsOver(chain.back().promise())) return false;
  chain.back().resume();
  // An inner sequence that ended hands control back to its caller in the same frame.
  while (chain.size() > 1 && chain.back().done()) {
    chain.pop_back();
    Sequence::Handle caller = chain.back();
    std::exchange(caller.promise().child, {}).destroy();
    caller.resume();
  }
  return root.done();
}

}  // namespace sequence_detail

}  // namespace rl
