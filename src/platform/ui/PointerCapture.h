#pragma once
// Whether the mouse pointer is captured (hidden, held in the window, turning the view)
// or free (visible, pressing the interface). A scene that plays says when it wants the
// pointer through `setWanted`; the pointer is free whenever that answers no, the window
// is not focused, or the player has freed it with the free-pointer key to press a HUD
// button. A click on the world (off the interface) takes the freed pointer back without
// counting as a shot.
#include "platform/core/EngineSystem.h"
#include "platform/input/InputTypes.h"

#include <functional>

namespace rl {

class Runtime;

class PointerCapture : public EngineSystem {
 public:
  static constexpr Key kFreeKey = Key::Tab;

  explicit PointerCapture(Runtime& runtime) : runtime_(runtime) {}
  // After the input bridge has handed the frame's presses to the interface (order 110).
  int order() const override { return 120; }
  void frameStart() override;

  // Null: nobody plays, the pointer stays free. `owner` lets a leaving scene clear only
  // its own wish.
  void setWanted(std::function<bool()> wanted, const void* owner);
  void clearWanted(const void* owner);

  bool wanted() const;
  // The player pressed the free-pointer key while playing.
  bool freedByPlayer() const { return freed_; }

 private:
  Runtime& runtime_;
  std::function<bool()> wanted_;
  const void* owner_ = nullptr;
  bool freed_ = false;
};

}  // namespace rl
