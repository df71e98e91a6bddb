#pragma once
// The settings screen's sliders, each bound to its saved value: the music and sound
// volumes (0..1), the aiming sensitivity (stored 0.1..2, shown at half) and the walking
// speed (0..1). Each reads when shown or started (writing its default when the value is
// absent) and sets the running value the game uses at once; moving the slider stores
// the clamped value and reads again. The volume and sensitivity rows also have plus and
// minus buttons (a tenth each, with "Click").
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class NewSlider;
class Slider;

// Music or sound volume.
class VolumeSlider : public Component {
 public:
  Ref<Slider> sen_slider;
  Ref<NewSlider> steps;  // the stepped bar in front, shown again on every read

  void Awake() override;
  void OnEnable() override { read(); }
  void Start() override { read(); }
  void plus() { step(0.1f); }
  void minus() { step(-0.1f); }
  void read();

 protected:
  virtual const char* key() const = 0;
  virtual void setRunning(float v) const = 0;

 private:
  void store(float v);
  void step(float by);
};

class music_value final : public VolumeSlider {
 public:
  RL_MESSAGES(music_value, {msg::meta::plus, &music_value::plus}, {msg::meta::minus, &music_value::minus})

 protected:
  const char* key() const override;
  void setRunning(float v) const override;
};

class sound_value final : public VolumeSlider {
 public:
  RL_MESSAGES(sound_value, {msg::meta::plus, &sound_value::plus}, {msg::meta::minus, &sound_value::minus})

 protected:
  const char* key() const override;
  void setRunning(float v) const override;
};

class sensitivity_value final : public Component {
 public:
  Ref<Slider> sen_slider;  // 0.05 .. 1: half the stored value

  void Awake() override;
  void OnEnable() override { read(); }
  void Start() override { read(); }
  void plus() { step(0.1f); }
  void minus() { step(-0.1f); }
  // The running sensitivity and the look control (when there is one) take the stored value.
  void read();

  RL_MESSAGES(sensitivity_value, {msg::meta::plus, &sensitivity_value::plus}, {msg::meta::minus, &sensitivity_value::minus})

 private:
  void step(float by);
};

class PlayerSpeedSlider final : public Component {
 public:
  Ref<Slider> sen_slider;  // the slider on this object when unset

  void Awake() override;
  void OnEnable() override { read(); }
  void read();
};

}  // namespace rl
