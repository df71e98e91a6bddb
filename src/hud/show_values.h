#pragma once
// A number on a screen that mirrors the save: the coin balance, the star total, the med
// kits, the air strikes or the shields. It redraws itself when shown and whenever it is sent "show"
// (the shops and the reward panels do after every change).
#include "hud/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class Text;

class show_values : public Component {
 public:
  static constexpr int kCoins = 0, kStars = 1, kMedKits = 2, kAirStrikes = 3, kShields = 4;
  static constexpr int kStarSlots = 30;  // characters 1..30 of each star string

  int type = kCoins;
  Ref<Text> text;
  int coins_count = 0, medic = 0, airstrike = 0, total_str = 0;

  void show();
  // The sum of the star counts in the three saved star strings; a string too short to
  // hold every slot counts what it has.
  static int starTotal();

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  RL_MESSAGES(show_values, {msg::hud::show, &show_values::show})
};

}  // namespace rl
