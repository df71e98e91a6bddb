/*
 * Turns queued finger events into a list of touches that changes only in commit, so readers see
 * one steady state between commits. The set of fingers that are down is updated as events are
 * pushed, ahead of that list. Events that would hide a phase from readers wait in the queue for a
 * later commit. Claims are kept beside the list and dropped when an ended touch is removed.
 */
#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace rl {

void TouchTracker::push(int64_t fingerId, Vec2 position, TouchPhase phase) {
  if (phase == TouchPhase::Stationary) return;
  if (phase == TouchPhase::Began) down_.insert(fingerId);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) down_.erase(fingerId);
  pending_.push_back(Event{fingerId, position, phase});
}

Touch* TouchTracker::findMutable(int64_t fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

const Touch* TouchTracker::find(int64_t fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void TouchTracker::commit() {
  // What ended last frame is gone now, and so is its owner's claim.
  std::erase_if(touches_, [&](const Touch& t) {
    if (t.ended()) owners_.erase(t.fingerId);
    return t.ended();
  });
  for (Touch& t : touches_) {
    t.delta = Vec2(0.0f);
    t.phase = TouchPhase::Stationary;
  }

  std::vector<Event> deferred;
  std::set<int64_t> begunNow;
  auto hasDeferred = [&](int64_t finger) {
    return std::any_of(deferred.begin(), deferred.end(), [&](const Event& e) { return e.finger == finger; });
  };
  for (const Event& e : pending_) {
    // Keep a finger's events in order once one of them had to wait.
    if (hasDeferred(e.finger)) {
      deferred.push_back(e);
      continue;
    }
    Touch* t = findMutable(e.finger);
    switch (e.phase) {
      case TouchPhase::Began:
        if (t && t->ended()) {
          deferred.push_back(e);  // the same id reused: show the old end first
        } else if (t) {
          // A second Began for a live finger counts as movement and keeps the touch's start
          // position.
          t->delta += e.position - t->position;
          t->position = e.position;
        } else {
          touches_.push_back(Touch{e.finger, e.position, Vec2(0.0f), e.position, TouchPhase::Began});
          begunNow.insert(e.finger);
        }
        break;
      case TouchPhase::Moved:
        if (!t || t->ended()) break;
        t->delta += e.position - t->position;
        t->position = e.position;
        // Began outlasts a move in the same batch, because controls look for that phase to claim a
        // touch.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        break;
      default:  // Ended, Canceled
        if (!t || t->ended()) break;
        // A tap queued as Began and Ended shows Began after this commit, Ended after the next, and
        // is erased by the one after that.
        if (begunNow.count(e.finger)) {
          deferred.push_back(e);
          break;
        }
        t->delta += e.position - t->position;
        t->position = e.position;
        t->phase = e.phase;
        break;
    }
  }
  pending_ = std::move(deferred);
}

void TouchTracker::cancelAll() {
  for (const Touch& t : touches_)
    if (!t.ended() && down_.count(t.fingerId)) push(t.fingerId, t.position, TouchPhase::Canceled);
  // Fingers that went down this frame and have no touch yet.
  std::set<int64_t> still = down_;
  // Walks a copy because push erases from the set. The first loop has already removed the fingers
  // it canceled; for the rest, the last queued event gives the position.
  for (int64_t f : still) {
    Vec2 at(0.0f);
    for (const Event& e : pending_)
      if (e.finger == f) at = e.position;
    push(f, at, TouchPhase::Canceled);
  }
}

bool TouchTracker::anyDownExcept(int64_t except) const {
  return std::any_of(down_.begin(), down_.end(), [&](int64_t f) { return f != except; });
}

// An unowned touch must already be in the list to be claimed, and its first claimant keeps it
// until release or removal.
bool TouchTracker::claim(int64_t fingerId, const void* owner) {
  auto it = owners_.find(fingerId);
  if (it != owners_.end()) return it->second == owner;
  if (!find(fingerId)) return false;
  owners_[fingerId] = owner;
  return true;
}

void TouchTracker::release(int64_t fingerId, const void* owner) {
  auto it = owners_.find(fingerId);
  // The owner check stops one control from freeing a touch that another has claimed.
  if (it != owners_.end() && it->second == owner) owners_.erase(it);
}

const void* TouchTracker::owner(int64_t fingerId) const {
  auto it = owners_.find(fingerId);
  return it == owners_.end() ? nullptr : it->second;
}

}  // namespace rl
