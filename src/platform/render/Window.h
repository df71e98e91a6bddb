#pragma once
// The game window and its OpenGL context (3.3 core on desktop, ES 3.0 on phones). It owns
// SDL's video, event and game-controller start-up, pumps SDL events once a frame —
// handling quit, resize and focus itself — and passes every event on to its listeners
// (the input module registers one). Screen::width/height follow its drawable size.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace rl {

struct WindowOptions {
  std::string title = "Ridgeline";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  bool hidden = false;  // tests draw without showing anything
};

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  // Null, with the reason in `error`, when there is no display or no GL 3.3 context.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window that is open (null if none).
  static Window* current();

  // Handles and hands on every waiting event; call once a frame before the runtime steps.
  void pumpEvents();
  // Shows the frame the renderer drew.
  void swap();

  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }
  bool focused() const { return focused_; }

  // Returns an id for removeEventListener.
  int addEventListener(EventListener listener);
  void removeEventListener(int id);

  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  // The window framed on the desktop, a borderless window covering the display, or the
  // display switched to the window's size (exclusive fullscreen).
  enum class Mode { Window, Borderless, Fullscreen };
  void setMode(Mode mode);
  Mode mode() const { return mode_; }
  // The window sizes the display offers and the common sizes that fit it (largest first).
  std::vector<std::pair<int, int>> displaySizes() const;
  void setVsync(bool on);
  bool vsync() const { return vsync_; }
  // Window size in screen units (the drawable may be larger on high-density displays).
  void setSize(int width, int height);
  // The window's size in screen units as the display server has it (X), when it can be
  // asked; false elsewhere.
  bool serverSize(int& width, int& height) const;
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  bool isGles() const { return gles_; }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;
  void handle(const SDL_Event& event);
  void updateDrawableSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  unsigned initFlags_ = 0;
  bool quit_ = false;
  bool focused_ = true;
  bool fullscreen_ = false;
  Mode mode_ = Mode::Window;
  bool vsync_ = true;
  bool gles_ = false;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  struct Listener {
    int id;
    EventListener fn;
  };
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace rl
