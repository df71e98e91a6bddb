#pragma once
// "main_menu": the menu over the valley. The main panel (play, campaign, arsenal, store,
// settings, language, rating, sharing), the chapter screen, the paged level grid with
// the mode buttons, the language panel, and the screens still to come as panels with
// their title and a way back. Every scene change goes through its loading screen.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rl {

class Runtime;

inline constexpr const char* kMainMenuScene = "main_menu";
// Level slots on one page of the grid (slot 0 of the page holds none).
inline constexpr int kLevelsPerPage = 10;
inline constexpr int kChapterCards = 4;

// Lets an animator's position keys move an interface element: the object's local
// position (x, y) is added to where its layout put it.
class AnimatedRectOffset : public Component {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  Vec2 base_{0.0f};
};

void buildMainMenuScene(Runtime& runtime);
void registerMainMenuScene(Runtime& runtime);

}  // namespace rl
