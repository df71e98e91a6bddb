#pragma once
// The game controllers SDL has connected: opened when SDL announces them, closed when
// they go. Buttons and axes of all pads are merged (any pad drives the game).
#include "platform/input/DigitalState.h"
#include "platform/input/InputTypes.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace rl {

class GamepadSet {
 public:
  GamepadSet() = default;
  ~GamepadSet();
  GamepadSet(const GamepadSet&) = delete;
  GamepadSet& operator=(const GamepadSet&) = delete;

  // True when the event was a controller event.
  bool handleEvent(const SDL_Event& event);
  void commit();
  void releaseAll();
  void closeAll();

  const DigitalState& button(GamepadButton b) const;
  // Raw value: sticks −1..1 (y down), triggers 0..1; the largest magnitude over the pads.
  float axis(GamepadAxis a) const;
  // A trigger as a button, pressed past half travel.
  const DigitalState& trigger(GamepadAxis a) const;
  std::size_t connected() const;

 private:
  struct Pad {
    int32_t instanceId = -1;
    void* controller = nullptr;  // SDL_GameController*, null for a pad we only hear about
    bool buttons[kGamepadButtonCount] = {};
    float axes[kGamepadAxisCount] = {};
  };
  Pad& pad(int32_t instanceId);
  void refreshButton(int button);

  std::vector<Pad> pads_;
  DigitalState buttons_[kGamepadButtonCount];
  DigitalState triggers_[2];
};

}  // namespace rl
