#pragma once
// The running game's settings, shared by every scene: mute flags, volumes, aim
// sensitivity, and the flag that makes the main menu open on the level side.
#include "platform/core/Component.h"

namespace rl {

class GameManager1 : public Component {
 public:
  static inline bool isMusicMute = false;
  static inline bool isSoundMute = false;
  static inline float music_volume = 0;
  static inline float sound_volume = 0;
  static inline float PLayerSen = 0;  // aiming sensitivity in use
  static inline bool make_weapon_selection = false;

  // Takes the mute flags from the saved settings ("yes" means switched off).
  void Awake() override;
  static void readMuteFlags();
  // The mute flags, and the volumes and aim sensitivity that are saved (an absent one
  // keeps its running value): what a run that starts takes from the save.
  static void readSavedSettings();
};

}  // namespace rl
