#pragma once
// Touches a frame at a time. Finger events queue up as they arrive and are applied at
// frame start: a new finger shows Began, then Moved or Stationary, then Ended/Canceled
// for one frame before it disappears. A finger that goes down and up within one frame
// still shows Began first; its end is kept for the next frame.
#include "platform/input/InputTypes.h"

#include <map>
#include <set>
#include <vector>

namespace rl {

class TouchTracker {
 public:
  // `phase` is Began, Moved, Ended or Canceled.
  void push(int64_t fingerId, Vec2 position, TouchPhase phase);
  void commit();
  // Ends every touch (the window lost focus).
  void cancelAll();

  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* find(int64_t fingerId) const;
  // Whether any finger other than `except` is down as of the latest event.
  bool anyDownExcept(int64_t except) const;

  // Each touch belongs to at most one control. Claiming succeeds for an unowned touch
  // or one the claimant already owns; the claim goes with the touch.
  bool claim(int64_t fingerId, const void* owner);
  void release(int64_t fingerId, const void* owner);
  const void* owner(int64_t fingerId) const;

 private:
  struct Event {
    int64_t finger;
    Vec2 position;
    TouchPhase phase;
  };
  Touch* findMutable(int64_t fingerId);

  std::vector<Touch> touches_;
  std::vector<Event> pending_;
  std::set<int64_t> down_;
  std::map<int64_t, const void*> owners_;
};

}  // namespace rl
