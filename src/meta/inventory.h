#pragma once
// One stat row of an upgrade page: the stat's level as a five-step bar and a percentage,
// three tier markers (below, at, above the middle level), the price of the next level and
// its upgrade button, which turns to "UPGRADED" at the top level. A purchase plays the
// purchase effect with this stat's icon for a second.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

#include <string>
#include <vector>

namespace rl {

class GameObject;
class Image;
class Text;

class inventory : public Component {
 public:
  Ref<Text> TextForPercent;
  std::string inventory_name;  // "clipsize", "damage", "stability", "fire" or "health"
  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 5;
  Ref<Text> upgrade_price_text;
  Ref<GameObject> upgrade_btn;
  Ref<GameObject> not_enough_coinobj;
  Ref<Image> bar_image;
  std::vector<int> upgrade_prices;  // by level
  std::string weapon_name;          // the row's key, "weapon_4_damage"
  int next_invent_no = 2;
  std::vector<Ref<GameObject>> MyUpgradeObjs;  // tier markers: low, middle, top
  Ref<GameObject> UpgradePartical;             // children 0..4: the stats' icons
  // The coin beside the price, put away at the top level (the price text then reads
  // "UPGRADED" and stays on show).
  Ref<GameObject> price_tag;
  // Five step cells drawn over the bar, lit up to the level (the bar's fill reads the same).
  std::vector<Ref<Image>> stepCells;

  void Awake() override;
  void OnEnable() override { redraw(); }
  void redraw();
  void upgradePressed();
  int level() const;

  RL_MESSAGES(inventory, {msg::meta::upgradePressed, &inventory::upgradePressed})

 private:
  Sequence hideEffectLater();
  SequenceHandle effectHide_;
};

}  // namespace rl
