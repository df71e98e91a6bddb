#pragma once
// Sits on an audio source the settings govern and mutes it to match them: an effects
// source follows the sound setting, a music source (`isMusic`) the music setting. A
// source is only held muted while its volume setting is at 0 or below.
//
// The sound switch is the one the settings screen saves ("Sound"), read again whenever
// one of these is made, so it holds across scene loads and restarts. The old all-audio
// key ("Audio", which nothing writes) still counts as switched off when it says "yes".
#include "platform/core/Component.h"

#include <cstddef>
#include <optional>

namespace rl {

class GameObject;

class AudioPause : public Component {
 public:
  bool isMusic = false;

  void Awake() override { applySavedSetting(); }
  void Start() override { applySavedSetting(); }
  void Update() override;

  // Puts an object's sources under the settings: muted by this, turned by the volume
  // applier (music_sound_on_off).
  static void govern(GameObject& object, bool isMusic);

 private:
  // Reads the switches from the save and mutes this object's sources by the flags.
  void applySavedSetting();
  void setMuted(bool muted);

  // What the sources were last given, and how many components the object had then: a
  // frame that changes neither looks nothing up (every soldier carries three of these).
  std::optional<bool> applied_;
  std::size_t componentsSeen_ = 0;
};

}  // namespace rl
