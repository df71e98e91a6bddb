#pragma once
// An on/off control seen a frame at a time. Events change the raw state whenever they
// arrive; commit() at frame start publishes it, so "down" and "up" last exactly one frame
// and a press released within the same frame is still seen.
namespace rl {

struct DigitalState {
  bool held = false;
  bool down = false;
  bool up = false;

  void press() {
    if (!raw_) pressed_ = true;
    raw_ = true;
  }
  void release() {
    if (raw_) released_ = true;
    raw_ = false;
  }
  void set(bool on) { on ? press() : release(); }
  void commit() {
    held = raw_;
    down = pressed_;
    up = released_;
    pressed_ = released_ = false;
  }
  bool raw() const { return raw_; }

 private:
  bool raw_ = false;
  bool pressed_ = false;
  bool released_ = false;
};

}  // namespace rl
