#pragma once
// The size of what the player sees, in pixels. The window (or a headless run) sets it;
// the interface and cameras read it.
namespace rl {

struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static float aspect() { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

}  // namespace rl
