/*
 * Resizes a panel frame by frame and reveals its follow-up objects at the end. The first showing
 * is set up by Start, since first_time holds back both OnEnable and Update until then; later
 * showings are set up by OnEnable. Update closes part of the gap to the end size, then advances
 * the progress by speed or by clip length.
 */
#include "hud/popup_scaling.h"

#include "common/GameManager1.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <algorithm>

namespace rl {

// The points must be in rising order of x, and beyond either end the nearest value holds. With
// addPopIn's points, 0.25 lies halfway between 0.22 and 0.38 and gives 0.30.
float popup_scaling::evaluate(float progress) const {
  if (curve.empty()) return 1.0f;
  if (progress <= curve.front().x) return curve.front().y;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const Vec2 a = curve[i - 1], b = curve[i];
    if (progress <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (progress - a.x) / (b.x - a.x) : b.y;
  }
  return curve.back().y;
}

void popup_scaling::setScale(float s) {
  scale_ = s;
  transform().setLocalScale({s, s, s});
}

void popup_scaling::showNext(bool on) {
  for (const auto& o : next_obj)
    if (o) o->setActive(on);
}

void popup_scaling::play() {
  if (!hit_sound || GameManager1::isSoundMute) return;
  if (!audio_) audio_ = gameObject().getComponent<AudioSource>();
  if (AudioSource* a = audio_.get()) a->playOneShot(hit_sound);
}

void popup_scaling::setUp(bool playNow) {
  if (!QuickSlideOnEnable) return;
  setScale(initial_scale_factor);
  incrementStep = 0.0f;
  soundTimed_ = false;
  if (is_sound_depended && !GameManager1::isSoundMute) {
    audio_ = gameObject().getComponent<AudioSource>();
    sound_time = hit_sound ? static_cast<float>(hit_sound->length()) : 0.0f;
    // A clip of no length can't time anything: the pop-in runs on its speed.
    soundTimed_ = sound_time > 0.0f;
    // Played at the next frame, when the object's own source is awake too.
    playPending_ = playNow;
  }
}

void popup_scaling::OnEnable() {
  if (first_time) return;  // the first showing is set up at the first frame
  once = false;
  showNext(false);
  setUp(true);
}

void popup_scaling::Start() {
  first_time = false;
  once = false;
  showNext(false);
  setUp(false);
}

void popup_scaling::Update() {
  if (first_time) return;
  if (playPending_) {
    playPending_ = false;
    play();
  }
  if (incrementStep >= 1.0f) {
    // Reached when a landed panel is shown again without a rewind (QuickSlideOnEnable off):
    // OnEnable hid next_obj, so it is brought back here.
    if (!once) {
      once = true;
      showNext(true);
    }
    return;
  }
  const Time& time = runtime().time();
  const float dt = time.deltaTime();
  // With the clock stopped dt adds nothing, so this fixed step is what finishes the pop-in.
  if (time.timeScale() <= 0.1f) incrementStep += kPausedStep;
  const float c = std::clamp(evaluate(incrementStep), 0.0f, 1.0f);
  // The share applies to the gap that is left: from 0.6 toward 1.0 with c at 0.22, the first frame
  // reaches 0.688.
  setScale(scale_ + (final_scale_factor - scale_) * c);
  if (soundTimed_) {
    incrementStep += dt / sound_time;
    // Progress counts in clip lengths here, so at normal speed a 2-second clip gets to this mark
    // after 0.2 seconds. Clearing soundTimed_ then hands the rest to speed.
    if (incrementStep >= 0.1f) {
      play();
      if (sound_end_effect) {
        const Vec3 at = transform().position();
        runtime().instantiate(sound_end_effect, {at.x, at.y, instantiate_z_pos}, Quat(1, 0, 0, 0));
      }
      soundTimed_ = false;
    }
  } else {
    incrementStep += speed * dt;
  }
  if (incrementStep >= 1.0f) {
    // Landed: exactly the end size, whatever the curve left over.
    setScale(final_scale_factor);
    once = true;
    showNext(true);
  }
}

popup_scaling& addPopIn(GameObject& panel, std::vector<Ref<GameObject>> next) {
  popup_scaling& pop = panel.addComponent<popup_scaling>();
  pop.curve = {{0.0f, 0.22f}, {0.5f, 0.38f}, {1.0f, 1.0f}};
  pop.speed = 3.0f;
  pop.initial_scale_factor = 0.6f;
  pop.final_scale_factor = 1.0f;
  pop.next_obj = std::move(next);
  return pop;
}

}  // namespace rl
