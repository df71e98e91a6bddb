#pragma once
// The pop-in of a panel: each time it is shown it grows (or shrinks) from
// `initial_scale_factor` to `final_scale_factor` along `curve`, then shows `next_obj`
// (its buttons, say) once it has landed. It completes in a paused game too, in about 34
// frames. A sound-timed pop-in runs its first tenth over the length of `hit_sound`, plays
// it again there and drops `sound_end_effect` in.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;
class GameObject;

class popup_scaling : public Component {
 public:
  // Progress per frame while the game stands still (time scale 0.1 or less).
  static constexpr float kPausedStep = 0.03f;

  // Easing as (progress, amount) points, joined by straight lines; the amount is the part
  // of the way left to the end scale that one frame covers. No points: it lands at once.
  std::vector<Vec2> curve;
  float speed = 1.0f;
  float incrementStep = 0.0f;  // progress, 0 to 1
  bool QuickSlideOnEnable = true;
  float initial_scale_factor = 1.0f, final_scale_factor = 1.0f;
  std::vector<Ref<GameObject>> next_obj;
  bool once = false;
  bool first_time = true;
  bool is_sound_depended = false;
  std::shared_ptr<AudioClip> hit_sound;
  float sound_time = 0.0f;
  Prefab sound_end_effect;
  float instantiate_z_pos = -22.0f;

  float evaluate(float progress) const;
  bool landed() const { return incrementStep >= 1.0f; }

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void setUp(bool playNow);
  void showNext(bool on);
  void play();
  void setScale(float s);

  float scale_ = 1.0f;
  bool soundTimed_ = false;
  bool playPending_ = false;
  Ref<AudioSource> audio_;
};

// The game's pop-in for cards and notices: from 60 % to full size in about a third of a
// second, easing out; `next` shows once it has landed.
popup_scaling& addPopIn(GameObject& panel, std::vector<Ref<GameObject>> next = {});

}  // namespace rl
