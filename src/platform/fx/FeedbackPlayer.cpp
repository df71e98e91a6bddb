/*
 * Runs the feedback list as one timed play. PlayFeedbacks pairs the entries with fresh Run records
 * by index and steps once at zero time; Update then advances a shared clock, and step takes
 * entries through start, apply and finish. Flashes and punches are driven frame by frame from a
 * rest value captured when they start, while shakes and sounds are triggered once and afterwards
 * only polled or stopped. The play ends when a step finds nothing waiting or running, or earlier
 * through StopFeedbacks.
 */
#include "platform/fx/FeedbackPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fx/CameraShake.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
constexpr float kPi = 3.14159265358979f;
const char* kindName(Feedback::Kind kind) {
  switch (kind) {
    case Feedback::Kind::CameraShake: return "camera shake";
    case Feedback::Kind::Sound: return "sound";
    case Feedback::Kind::Flash: return "flash";
    case Feedback::Kind::ScalePunch: return "scale punch";
  }
  return "feedback";
}
}  // namespace

Feedback Feedback::cameraShake(CameraShake& shake, float delay) {
  Feedback f;
  f.kind = Kind::CameraShake;
  f.shake = &shake;
  f.delay = delay;
  return f;
}

Feedback Feedback::sound(AudioSource& source, std::shared_ptr<AudioClip> clip, float volume) {
  Feedback f;
  f.kind = Kind::Sound;
  f.source = &source;
  f.clip = std::move(clip);
  f.volume = volume;
  return f;
}

Feedback Feedback::flash(Graphic& graphic, const Vec4& color, float duration) {
  Feedback f;
  f.kind = Kind::Flash;
  f.graphic = &graphic;
  f.flashColor = color;
  f.duration = duration;
  return f;
}

Feedback Feedback::scalePunch(GameObject& target, const Vec3& punch, float duration) {
  Feedback f;
  f.kind = Kind::ScalePunch;
  f.target = &target;
  f.punch = punch;
  f.duration = duration;
  return f;
}

void FeedbackPlayer::PlayFeedbacks() {
  // Stopping first puts colours and scales back. Otherwise start would capture a half-faded colour
  // or swollen scale as the new rest value, and the object would settle on that.
  if (playing_) StopFeedbacks();
  runs_.assign(feedbacks.size(), Run{});
  elapsed_ = 0.0f;
  playing_ = true;
  ++plays_;
  // Undelayed feedbacks show on this very frame.
  step(0.0f);
}

void FeedbackPlayer::StopFeedbacks() {
  // The list may have changed size since the play began, so only indices present in both lists are
  // visited.
  for (std::size_t i = 0; i < runs_.size() && i < feedbacks.size(); ++i) {
    // Shakes and sounds are fired and left running, so they are stopped once started.
    bool fireAndForget = feedbacks[i].kind == Feedback::Kind::CameraShake || feedbacks[i].kind == Feedback::Kind::Sound;
    // An entry still waiting out its delay has captured no rest value, so finishing it would write
    // the Run defaults over the object's real colour or scale.
    if (runs_[i].started && (fireAndForget || !runs_[i].finished)) finish(i, true);
  }
  runs_.clear();
  playing_ = false;
}

void FeedbackPlayer::Update() {
  step(useUnscaledTime ? runtime().time().unscaledDeltaTime() : runtime().time().deltaTime());
}

void FeedbackPlayer::step(float dt) {
  if (!playing_) return;
  if (runs_.size() != feedbacks.size()) {
    // The list changed under a running play: end it rather than index a stale list.
    StopFeedbacks();
    return;
  }
  elapsed_ += dt;
  bool anyLeft = false;
  for (std::size_t i = 0; i < feedbacks.size(); ++i) {
    const Feedback& f = feedbacks[i];
    Run& run = runs_[i];
    if (!f.active) {
      run.finished = true;
      continue;
    }
    if (run.finished) {
      // A fired shake or sound keeps the play going (and stoppable) while it runs.
      anyLeft = anyLeft || (run.started && stillRunning(i));
      continue;
    }
    float delay = std::max(f.delay, 0.0f);
    if (!run.started) {
      // The tolerance absorbs rounding in the summed frame times: at 0.2999999 elapsed, a delay of
      // 0.3 starts now and not a frame later.
      if (elapsed_ + 1e-6f < delay) {
        anyLeft = true;
        continue;
      }
      start(i);
      // Shakes, sounds and entries without a target come back from start already finished; they
      // skip the timed part below and hold the play open only if stillRunning says so.
      if (run.finished) {
        anyLeft = anyLeft || stillRunning(i);
        continue;
      }
    }
    // Progress counts from the entry's own start: with delay 0.1 and duration 0.2, an elapsed time
    // of 0.2 gives 0.5. A duration of zero or less gives 1, so the entry finishes in the step that
    // started it.
    float t = f.duration > 0.0f ? (elapsed_ - delay) / f.duration : 1.0f;
    if (t >= 1.0f) {
      finish(i, false);
    } else {
      // The start tolerance can leave t a hair below zero, hence the clamp.
      apply(i, std::max(t, 0.0f));
      anyLeft = true;
    }
  }
  // For an empty or wholly inactive list this is reached inside PlayFeedbacks itself, so isPlaying
  // is already false when that call returns, though the play is counted.
  if (!anyLeft) {
    playing_ = false;
    runs_.clear();
  }
}

// Leaving run.finished false is the signal for step to keep driving the entry; only a flash or
// punch with a live target returns that way.
void FeedbackPlayer::start(std::size_t index) {
  const Feedback& f = feedbacks[index];
  Run& run = runs_[index];
  run.started = true;
  switch (f.kind) {
    case Feedback::Kind::CameraShake:
      if (CameraShake* s = f.shake.get()) s->shake();
      else log::warn("FeedbackPlayer on '{}': camera shake feedback has no shake; skipped", name());
      run.finished = true;  // the shake runs and ends by itself
      return;
    case Feedback::Kind::Sound:
      if (AudioSource* s = f.source.get()) {
        if (f.clip) {
          s->playOneShot(f.clip, f.volume);
        } else {
          s->play();
          // A one-shot clip leaves this flag false, so it neither prolongs the play nor gets
          // stopped with it.
          run.usedSourceClip = true;
        }
      } else {
        log::warn("FeedbackPlayer on '{}': sound feedback has no source; skipped", name());
      }
      run.finished = true;
      return;
    case Feedback::Kind::Flash:
      if (Graphic* g = f.graphic.get()) {
        run.restColor = g->color;
        return;
      }
      break;
    case Feedback::Kind::ScalePunch:
      if (GameObject* o = f.target.get()) {
        run.restScale = o->transform().localScale();
        return;
      }
      break;
  }
  log::warn("FeedbackPlayer on '{}': {} feedback has nothing to act on; skipped", name(), kindName(f.kind));
  run.finished = true;
}

// A reference that has become empty falls through to false, so a destroyed shake or source can't
// hold the play open.
bool FeedbackPlayer::stillRunning(std::size_t index) const {
  const Feedback& f = feedbacks[index];
  if (f.kind == Feedback::Kind::CameraShake)
    if (CameraShake* s = f.shake.get()) return s->shaking();
  if (f.kind == Feedback::Kind::Sound && runs_[index].usedSourceClip)
    if (AudioSource* s = f.source.get()) return s->isPlaying();
  return false;
}

// Both effects are computed from the captured rest value, not the current one, so frames don't
// compound. A punch of 0.2 on a scale of 1 gives about 1.14 at t = 0.25 and peaks at 1.2 at t =
// 0.5.
void FeedbackPlayer::apply(std::size_t index, float t) {
  const Feedback& f = feedbacks[index];
  const Run& run = runs_[index];
  if (f.kind == Feedback::Kind::Flash) {
    if (Graphic* g = f.graphic.get()) g->color = glm::mix(f.flashColor, run.restColor, t);
  } else if (f.kind == Feedback::Kind::ScalePunch) {
    // Up and back down in one smooth hump.
    if (GameObject* o = f.target.get())
      o->transform().setLocalScale(run.restScale * (Vec3(1.0f) + f.punch * std::sin(kPi * t)));
  }
}

// Flash and punch write the exact rest value on either kind of ending, because the last apply may
// have fallen short of it. Shakes and clips are cut off only when stopped is true.
void FeedbackPlayer::finish(std::size_t index, bool stopped) {
  const Feedback& f = feedbacks[index];
  Run& run = runs_[index];
  run.finished = true;
  switch (f.kind) {
    case Feedback::Kind::CameraShake:
      if (stopped)
        if (CameraShake* s = f.shake.get()) s->setEnabled(false);
      break;
    case Feedback::Kind::Sound:
      if (stopped && run.usedSourceClip)
        if (AudioSource* s = f.source.get()) s->stop();
      break;
    case Feedback::Kind::Flash:
      if (Graphic* g = f.graphic.get()) g->color = run.restColor;
      break;
    case Feedback::Kind::ScalePunch:
      if (GameObject* o = f.target.get()) o->transform().setLocalScale(run.restScale);
      break;
  }
}

void FeedbackPlayer::OnDisable() { StopFeedbacks(); }

}  // namespace rl
