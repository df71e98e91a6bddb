#pragma once
// The low-health warning over the mission view. It watches the HUD's health bar: on a
// first run it stops the clock once at about 90 % for the med-kit tutorial; it calls out
// 75 %, 50 % and 25 % once each; below 15 % the screen's edge darkens and pulses with a
// heartbeat until the player is healed above it.
#include "hud/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;
class GameObject;
class Image;
class PlayerBody;

class envDark : public Component {
 public:
  static constexpr float kPulseSeconds = 1.0f;  // one heartbeat of the dark edge

  Ref<Image> healthBar;    // the HUD's health fill (0..1)
  Ref<GameObject> TutPanel;
  Ref<PlayerBody> player;  // alive and present, or the warning winds down
  std::vector<Ref<Image>> edges;  // the darker bands at the screen's edge, with the image
  std::shared_ptr<AudioClip> Percent_75, Percent_50, Percent_25, Percent_15;
  bool Played_75 = false, Played_50 = false, Played_25 = false;

  void PlayAudio();
  // The dark edge is pulsing.
  bool warning() const { return animating_; }

  void Awake() override;
  void Update() override;

  RL_MESSAGES(envDark, {msg::hud::PlayAudio, &envDark::PlayAudio})

 private:
  void setWarning(bool on);
  bool shown() const;

  Ref<Image> image_;
  Ref<AudioSource> audio_;
  bool animating_ = false;
  float pulse_ = 0.0f;
  float edgeAlpha_ = 0.5f;  // the bands' own alpha at full strength
};

}  // namespace rl
