#pragma once
// The size of what the player sees, in pixels, and what the game asks of the screen.
// The window (or a headless run) sets the size; the interface and cameras read it. The
// window layer applies the requests: no screen saver while `neverSleep`. Auto-rotation
// only means something on a phone; the desktop keeps landscape.
namespace rl {

enum class ScreenOrientation { Landscape, AutoRotation };

struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static float aspect() { return height > 0 ? static_cast<float>(width) / height : 1.0f; }

  static inline bool neverSleep = false;
  static inline ScreenOrientation orientation = ScreenOrientation::Landscape;
  static inline int targetFrameRate = -1;  // -1: as fast as the display allows
  // The player's cap on frames a second, with or without vsync; 0: none.
  static inline int frameRateCap = 0;
};

}  // namespace rl
