#pragma once
// A list of small "juice" effects played together on demand (a shot, a hit, a pickup):
// a camera shake, a sound, a flash of an interface image's colour and a scale punch of
// an object. Each may start after a delay; stopping puts everything back as it was.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;
class CameraShake;
class GameObject;
class Graphic;

struct Feedback {
  enum class Kind { CameraShake, Sound, Flash, ScalePunch };

  Kind kind = Kind::Flash;
  bool active = true;
  float delay = 0.0f;
  float duration = 0.15f;  // flash and punch; a shake runs its own duration

  Ref<CameraShake> shake;
  // Sound: a one-shot of `clip` on the source, or the source's own clip when empty.
  Ref<AudioSource> source;
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  // Flash: the colour jumps to flashColor and eases back to the graphic's own.
  Ref<Graphic> graphic;
  Vec4 flashColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Punch: the scale swells by punch (a fraction per axis) and settles back.
  Ref<GameObject> target;
  Vec3 punch{0.2f, 0.2f, 0.2f};

  static Feedback cameraShake(CameraShake& shake, float delay = 0.0f);
  static Feedback sound(AudioSource& source, std::shared_ptr<AudioClip> clip = {}, float volume = 1.0f);
  static Feedback flash(Graphic& graphic, const Vec4& color, float duration = 0.15f);
  static Feedback scalePunch(GameObject& target, const Vec3& punch, float duration = 0.15f);
};

class FeedbackPlayer : public Component {
 public:
  std::vector<Feedback> feedbacks;
  bool useUnscaledTime = true;

  // Plays every active feedback from the start (a running play is stopped first).
  void PlayFeedbacks();
  // Ends what runs now and restores colours and scales.
  void StopFeedbacks();
  // Until the last feedback has ended (shakes and the source's own clip included).
  bool isPlaying() const { return playing_; }
  int timesPlayed() const { return plays_; }

  void Update() override;
  void OnDisable() override;

 private:
  struct Run {
    bool started = false;
    bool finished = false;
    bool usedSourceClip = false;
    Vec4 restColor{1.0f};
    Vec3 restScale{1.0f};
  };
  void step(float dt);
  bool stillRunning(std::size_t index) const;
  void start(std::size_t index);
  void apply(std::size_t index, float t);
  void finish(std::size_t index, bool stopped);

  std::vector<Run> runs_;
  float elapsed_ = 0.0f;
  bool playing_ = false;
  int plays_ = 0;
};

}  // namespace rl
