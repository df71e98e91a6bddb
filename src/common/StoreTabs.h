#pragma once
// The store as those who open it see it: which tab it shows when it next opens. The
// store screen implements it; the in-game GUI and the main menu reach it on the store's
// object (it is hidden then, so a message would not arrive).
namespace rl {

class StoreTabs {
 public:
  virtual ~StoreTabs() = default;
  virtual void openOnTab(int tab) = 0;
};

}  // namespace rl
