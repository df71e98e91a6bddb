#pragma once
// The store as those who open it see it: which tab it shows when it next opens. The
// store screen implements it; the in-game GUI and the main menu reach it on the store's
// object (it is hidden then, so a message would not arrive).
namespace rl {

class StoreTabs {
 public:
  // The consumables' tabs, in their order on the screen.
  static constexpr int kMedKitTab = 0, kAirStrikeTab = 1, kArmourTab = 2, kShieldTab = 3;

  virtual ~StoreTabs() = default;
  virtual void openOnTab(int tab) = 0;
};

}  // namespace rl
