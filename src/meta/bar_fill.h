#pragma once
// A read-only stat bar: a fifth of the bar a level, created at its first level. Shown, it
// also hands its level to the selected-weapon carrier as the clip-size level.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class Image;

class bar_fill : public Component {
 public:
  std::string inventory_name;
  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;
  Ref<Image> bar_image;
  std::string weapon_name;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace rl
