#pragma once
// The main menu's settings screen: the music and sound switches with their volume bars,
// the aiming sensitivity and the walking speed, and whether a mission pauses when the
// window loses the focus. Built hidden; its back button calls the menu's
// "back_of_setting_pressed".
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class Runtime;
class Transform;
class main_menu_1;

GameObject& buildSettingsPanel(Runtime& rt, Transform& parent, Ref<main_menu_1> menu);

}  // namespace rl
