#pragma once
// The stats column of a weapon screen: the name and class of the card on show and its
// numbers at the upgrade levels bought (damage, magazine, reserve, fire rate, range), each
// with a bar against the best of the shop.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class Image;
class Text;
class weapon_selection;
struct WeaponTable;

class WeaponStatsPanel : public Component {
 public:
  Ref<weapon_selection> screen;
  Ref<Text> name, kind;
  struct Row {
    Ref<Text> value;
    Ref<Image> bar;
  };
  std::vector<Row> rows;  // damage, magazine, reserve, fire rate, range

  void LateUpdate() override;

  // The figures a card's weapon has at the saved upgrade levels, as the rack will set them.
  struct Figures {
    int damage = 0, magazine = 0, reserve = 0;
    float shotsPerMinute = 0.0f, range = 0.0f;
  };
  static Figures figuresOf(const WeaponTable& table, int weaponNumber);

 private:
  int shown_ = -1;
  int levels_ = -1;
};

// The weapon table of the game's data folder, loaded once.
const WeaponTable& shippedWeaponTable();

}  // namespace rl
