#pragma once
// The menu's free gift: the offer card the FREE GIFT button opens (watch a short video for
// free coins) and the panel that pays them once the video was watched to the end.
namespace rl {

class GameObject;
class Runtime;
class Transform;
class main_menu_1;
class reward_coins;
class reward_video_interface;

struct FreeGiftPanels {
  GameObject* offerCard;           // "RewardPanel"
  reward_video_interface* offer;   // its watch button
  reward_coins* coinsPanel;        // "FreeCoinsPanel"
};

// Built hidden. The coins panel's screens to put away are wired by wireFreeGiftPanels once
// the menu's panels exist.
FreeGiftPanels buildFreeGiftPanels(Runtime& rt, Transform& parent, main_menu_1& menu);
void wireFreeGiftPanels(const FreeGiftPanels& gift, main_menu_1& menu);

}  // namespace rl
