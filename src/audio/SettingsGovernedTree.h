#pragma once
// For pieces that make their own audio sources when they wake (the impact effects'
// voices and blasts): at its first frame, every object under this one that has a source
// is put under the sound settings (AudioPause and the volume applier).
#include "platform/core/Component.h"

namespace rl {

class SettingsGovernedTree : public Component {
 public:
  bool isMusic = false;
  void Start() override;
};

}  // namespace rl
