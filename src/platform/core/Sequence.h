#pragma once
// Sequences: C++20 coroutines owned by a component and stepped once a frame.
//
//   Sequence Flyby() { co_await Seconds(2); ...; co_await NextFrame(); }
//   startSequence("Flyby", Flyby());
//
// A sequence may co_await another Sequence; the caller resumes once the inner one ends.
#include <coroutine>
#include <functional>
#include <utility>

namespace rl {

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait { None, NextFrame, ScaledUntil, RealUntil, Predicate };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0.0;
    long long suspendedFrame = -1;
    std::function<bool()> predicate;
    Handle child;  // an inner sequence this one waits for; owned by this frame

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type() {
      if (child) child.destroy();
    }
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it at once up to its first wait.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits until `seconds` of scaled game time have passed (frozen while time scale is 0).
struct Seconds {
  constexpr explicit Seconds(double s) noexcept : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct RealSeconds {
  constexpr explicit RealSeconds(double s) noexcept : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first frame after this one on which the predicate holds.
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

namespace sequence_detail {
// Steps a root sequence: resumes the innermost waiting sequence if its wait is over.
// Returns true once the root has finished.
bool step(Sequence::Handle root);
}  // namespace sequence_detail

}  // namespace rl
