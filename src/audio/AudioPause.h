#pragma once
// Sits on an audio source the settings govern and mutes it to match them: an effects
// source follows the sound setting, a music source (`isMusic`) the music setting. A
// source is only held muted while its volume setting is at 0 or below.
#include "platform/core/Component.h"

namespace rl {

class AudioPause : public Component {
 public:
  bool isMusic = false;

  void Awake() override { applySavedSetting(); }
  void Start() override { applySavedSetting(); }
  void Update() override;

 private:
  // Reads the sound switch from the save and mutes this object's sources by the flags.
  void applySavedSetting();
  void setMuted(bool muted);
};

}  // namespace rl
