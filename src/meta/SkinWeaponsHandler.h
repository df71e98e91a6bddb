#pragma once
// A weapon's skin screen: one tab button and one page per skin (child 0 of a button is its
// highlight). It opens on the applied skin's tab.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;

class SkinWeaponsHandler : public Component {
 public:
  int WeaponNum = 1;
  std::vector<Ref<GameObject>> SkinButtons;
  std::vector<Ref<GameObject>> SkinPanels;
  // The tab on show (the skin the preview wears while browsing).
  int shownSkin = 0;

  void OnEnable() override;
  void SkinButtonClicked(int n);

  RL_MESSAGES(SkinWeaponsHandler, {msg::meta::SkinButtonClicked, &SkinWeaponsHandler::SkinButtonClicked})

 private:
  void showTab(int n);
};

}  // namespace rl
