/*
 * Turns the health bar's fill into spoken call-outs, a tutorial stop and a pulsing dark edge. A
 * missing or dead player takes an early path that only winds the warning down. Otherwise the fill
 * as a whole percentage picks the call-outs, while the raw fill switches the warning through
 * setWarning, which keeps the flag, the image and the bands in step.
 */
#include "hud/envDark.h"

#include "combat/Bullet.h"
#include "common/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace rl {

void envDark::Awake() {
  image_ = getComponent<Image>();
  // The first band's alpha stands for all the bands; it is read here because the pulse later
  // overwrites it.
  if (!edges.empty() && edges.front()) edgeAlpha_ = edges.front()->color.w;
  audio_ = getComponent<AudioSource>();
  if (image_) image_->setEnabled(false);
  for (const auto& e : edges)
    if (e) e->setEnabled(false);
}

bool envDark::shown() const {
  return image_ && image_->enabled();
}

void envDark::PlayAudio() {
  if (audio_ && audio_->clip) audio_->play();
}

void envDark::setWarning(bool on) {
  animating_ = on;
  pulse_ = 0.0f;
  if (image_) image_->setEnabled(on);
  for (const auto& e : edges)
    if (e) e->setEnabled(on);
}

void envDark::Update() {
  if (!healthBar) return;
  const float fill = healthBar->fillAmount();
  if (!player || player->isDead()) {
    if (fill < 0.01f && (animating_ || shown())) {
      setWarning(false);
      if (audio_) {
        audio_->stop();
        audio_->setEnabled(false);
      }
    }
    return;
  }
  // Back from a death: the voice is needed again.
  if (audio_ && !audio_->enabled()) audio_->setEnabled(true);
  // Cut off, not rounded: a fill of 0.509 gives 50 and falls in the 26 to 50 range.
  const int a = static_cast<int>(fill * 100.0f);
  if (a >= 86 && a <= 90) {
    if (!Bullet::is_golden_bullet && !prefs().has(PrefKeys::MedKitUsed.name)) {
      runtime().time().setTimeScale(0.0f);
      if (TutPanel) TutPanel->setActive(true);
    }
  }
  auto callOut = [this](bool& played, const std::shared_ptr<AudioClip>& clip) {
    if (played) return;
    // Marked even when the clip or the source is missing, so the range isn't tried again every
    // frame.
    played = true;
    if (audio_ && clip) audio_->playOneShot(clip);
  };
  if (a >= 51 && a <= 75) callOut(Played_75, Percent_75);
  if (a >= 26 && a <= 50) callOut(Played_50, Percent_50);
  if (a >= 1 && a <= 25) callOut(Played_25, Percent_25);

  if (fill < 0.15f) {
    if (!animating_) {
      if (audio_) audio_->clip = Percent_15;
      setWarning(true);
      return;
    }
  } else if (animating_ || shown()) {
    if (audio_) audio_->clip = nullptr;
    setWarning(false);
    Played_50 = false;
  }
  if (!animating_ || !image_) return;
  // The edge breathes once a second, in real time (bullet time slows the fight, not the heart).
  const float before = pulse_;
  pulse_ = std::fmod(pulse_ + static_cast<float>(runtime().time().unscaledDeltaTime()), kPulseSeconds);
  // The pulse wraps at the end of a beat, so a drop means a new one: 0.98 plus 0.05 becomes 0.03
  // and the heartbeat sounds.
  if (pulse_ < before) PlayAudio();
  const float phase = pulse_ / kPulseSeconds;
  // Half a sine wave a beat: strength climbs from 0.55 to 1.0 at mid-beat and falls back.
  const float strength = 0.55f + 0.45f * std::sin(phase * 3.14159265f);
  image_->color.w = 0.22f * strength;
  for (const auto& e : edges)
    if (e) e->color.w = edgeAlpha_ * strength;
}

}  // namespace rl
