#pragma once
// An on/off control seen a frame at a time. Events change the raw state whenever they
// arrive; commit() at frame start publishes it, so "down" and "up" last exactly one frame.
// A press released within the same frame is latched: that frame shows it down and held,
// the next one shows the release, so a quick click still counts once as a full press.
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
    if (latchedUp_) {
      // The second frame of a latched click: now it lets go (unless pressed again).
      latchedUp_ = false;
      if (!pressed_) {
        held = raw_;
        down = false;
        up = !raw_;
        released_ = false;
        return;
      }
    }
    if (pressed_ && !raw_) {
      held = true;
      down = true;
      up = false;
      latchedUp_ = true;
    } else {
      held = raw_;
      down = pressed_;
      up = released_;
    }
    pressed_ = released_ = false;
  }
  bool raw() const { return raw_; }

 private:
  bool raw_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool latchedUp_ = false;
};

}  // namespace rl
