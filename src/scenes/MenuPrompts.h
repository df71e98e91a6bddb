#pragma once
// The main menu's prompts over every screen: the like-question, the rating dialog and the
// share panel. Each is built hidden and handed to the menu controller.
#include "platform/core/Ref.h"

namespace rl {

class Runtime;
class main_menu_1;

void buildMenuPrompts(Runtime& rt, main_menu_1& menu, Ref<main_menu_1> ref);

}  // namespace rl
