#pragma once
// A button that asks for a rating until the player said no to the like-question, and from
// then on leads to the maker's other games: its label ("RATE US" / "MORE GAMES", in the
// player's language), its icon and where it leads follow "yes_no_rate_us" each time it is
// shown.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class Image;
class Text;

class rate_us_check : public Component {
 public:
  Ref<Text> text;  // found among the button's children when not set
  Ref<Image> icon;  // optional
  Vec4 rate_us{1.0f, 0.78f, 0.18f, 1.0f};
  Vec4 more_Games{0.16f, 0.42f, 0.78f, 1.0f};

  void Start() override;
  void OnEnable() override;

 private:
  void refresh();
};

}  // namespace rl
