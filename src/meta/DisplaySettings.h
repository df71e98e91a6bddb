#pragma once
// Puts the player's saved display settings on the window: the display mode, the window
// size, vsync and the frame-rate cap. Only what the save holds is applied (a save that
// never had them leaves the window as it was opened), and a part can be left out when
// the command line said it.
namespace rl {

class Window;

struct DisplayParts {
  bool size = true;
  bool mode = true;
  bool vsync = true;
};

void applyDisplaySettings(Window* window, DisplayParts parts = {});

}  // namespace rl
