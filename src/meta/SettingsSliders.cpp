/*
 * Keeps each settings slider in step with its saved preference and, for volume and sensitivity,
 * with the running value too. Awake subscribes to the slider; a change is clamped, saved and
 * followed by read(), which loads the preference back and puts it on the slider. The buttons take
 * the same path, so what is shown and used comes from the preference.
 */
#include "meta/SettingsSliders.h"

#include "audio/Messages.h"
#include "common/GameManager1.h"
#include "common/PrefKeys.h"
#include "meta/NewSlider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/LookControl.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace K = PrefKeys;

namespace {
void click(Runtime& rt) {
  if (GameObject* camera = rt.findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
}
// A NaN or an infinity gives the fallback; std::clamp alone would let a NaN through into the
// preferences.
float clampOr(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}
}  // namespace

// --- volumes ---

void VolumeSlider::Awake() {
  if (!sen_slider) return;
  sen_slider->minValue = 0.0f;
  sen_slider->maxValue = 1.0f;
  sen_slider->onValueChanged.addListener([self = Ref<VolumeSlider>(this)](float v) {
    if (self) self->store(v);
  });
}

void VolumeSlider::read() {
  PreferenceStore& p = prefs();
  float v = 0.5f;
  if (p.has(key()))
    v = clampOr(p.getFloat(key(), 0.5f), 0.0f, 1.0f, 0.5f);
  else
    p.setFloat(key(), v);
  // Set without notifying, because a notification would call store(), which calls read() again.
  if (sen_slider) sen_slider->setValueWithoutNotify(v);
  // The stepped bar takes its count from the slider, so it is refreshed after the slider has its
  // value.
  if (steps) steps->OnEnable();
  setRunning(v);
}

void VolumeSlider::store(float v) {
  prefs().setFloat(key(), clampOr(v, 0.0f, 1.0f, 0.5f));
  read();
}

void VolumeSlider::step(float by) {
  click(runtime());
  // The step starts from the value on show, and store() does the limiting: 0.95 plus 0.1 is 1.05,
  // saved as 1. Without a slider it starts from 0.5.
  store((sen_slider ? sen_slider->value() : 0.5f) + by);
}

const char* music_value::key() const { return K::music_value.name; }
void music_value::setRunning(float v) const { GameManager1::music_volume = v; }
const char* sound_value::key() const { return K::sound_value.name; }
void sound_value::setRunning(float v) const { GameManager1::sound_volume = v; }

// --- aiming sensitivity ---

void sensitivity_value::Awake() {
  if (!sen_slider) return;
  sen_slider->minValue = 0.05f;
  sen_slider->maxValue = 1.0f;
  sen_slider->onValueChanged.addListener([self = Ref<sensitivity_value>(this)](float v) {
    if (!self) return;
    // The preference is twice the slider's value: 0.3 on the slider is saved as 0.6.
    prefs().setFloat(K::sen_value.name, clampOr(v * 2.0f, 0.1f, 2.0f, 1.0f));
    self->read();
  });
}

void sensitivity_value::read() {
  PreferenceStore& p = prefs();
  if (!p.has(K::sen_value.name)) p.setFloat(K::sen_value.name, K::sen_value.first);
  const float stored = clampOr(p.getFloat(K::sen_value.name, K::sen_value.first), 0.1f, 2.0f, 1.0f);
  if (sen_slider) sen_slider->setValueWithoutNotify(stored / 2.0f);
  GameManager1::PLayerSen = stored;
  for (LookControl* look : runtime().findObjectsOfType<LookControl>()) look->readSensitivity();
}

void sensitivity_value::step(float by) {
  click(runtime());
  const float shown = sen_slider ? sen_slider->value() : 0.5f;
  // The step is added on the stored scale, so 0.1 moves the slider by 0.05: from 0.5 shown, 1.1 is
  // saved and 0.55 is shown.
  prefs().setFloat(K::sen_value.name, clampOr(shown * 2.0f + by, 0.1f, 2.0f, 1.0f));
  read();
}

// --- walking speed ---

void PlayerSpeedSlider::Awake() {
  if (!sen_slider) sen_slider = getComponent<Slider>();
  if (!sen_slider) return;
  sen_slider->onValueChanged.addListener([self = Ref<PlayerSpeedSlider>(this)](float v) {
    if (!self) return;
    prefs().setFloat(K::PlayerSen.name, clampOr(v, 0.0f, 1.0f, 0.5f));
    self->read();
  });
}

void PlayerSpeedSlider::read() {
  PreferenceStore& p = prefs();
  if (!p.has(K::PlayerSen.name)) p.setFloat(K::PlayerSen.name, K::PlayerSen.first);
  const float v = clampOr(p.getFloat(K::PlayerSen.name, K::PlayerSen.first), 0.0f, 1.0f, 0.5f);
  if (sen_slider) sen_slider->setValueWithoutNotify(v);
}

}  // namespace rl
