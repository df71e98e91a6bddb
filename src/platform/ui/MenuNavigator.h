#pragma once
// Drives a screen's buttons from the keyboard or a pad: a focus frame sits on one button
// and moves to the nearest button in the direction of the arrow keys or the d-pad; Enter
// (or the pad's A) presses it as a tap would; Escape (or B) presses the screen's way back
// — the first pressable button named in `backNames` — or, with none, calls `onBackAtRoot`.
// Only buttons a finger could press now take the focus, so hidden and covered ones never
// do. The frame shows once the keys or the pad are used and goes with the next mouse
// motion or touch. Put it on an object of its own; switch it off while nothing should
// answer (the mission while it is played).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace rl {

class Button;
class GameObject;
class Image;

class MenuNavigator : public Component {
 public:
  // The finger number the presses are made with.
  static constexpr int kFinger = -3;

  // The button that takes the focus first when it is there (by object name, in order).
  std::vector<std::string> preferredNames;
  std::vector<std::string> backNames{"BackButton"};
  std::function<void()> onBackAtRoot;
  // Off: Escape and B are left to someone else (the mission's pause).
  bool handlesBack = true;
  Vec4 frameColor{1.0f, 0.84f, 0.30f, 1.0f};
  float frameWidth = 5.0f;  // reference pixels

  // The button with the focus now (the first one by the rules above when the last went away).
  Button* focused();
  // Whether the focus frame is showing.
  bool showingFocus() const { return showing_; }
  // Puts the focus on a button now (no frame until the keys are used).
  void focus(Button* button);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  enum class Dir { Up, Down, Left, Right };
  std::vector<Button*> candidates() const;
  Button* fallback(const std::vector<Button*>& list) const;
  // Keeps the focus on a button of `list`, else moves it to the fallback; returns it.
  Button* refreshFocus(const std::vector<Button*>& list);
  Button* neighbour(const std::vector<Button*>& list, Dir dir) const;
  void press(Button& button);
  void placeFrame();

  Ref<Button> focused_;
  Ref<GameObject> frame_;
  std::vector<Ref<Image>> bars_;
  bool showing_ = false;
};

}  // namespace rl
