#pragma once
// The game in a window, a frame at a time: the window and its renderer, the interface,
// input fed by the window's events, sound and the debug lines, the game's scenes with the
// first one loaded. The command line's windowed run loops over it; tests and the autoplay
// drive it frame by frame.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;

namespace rl {
class Renderer;
class Runtime;
class Window;
}  // namespace rl

namespace rl::app {

class WindowedSession;

struct WindowedOptions {
  std::string scene;  // empty: the game's first scene
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // The player's saved display settings (mode, size, vsync, frame-rate cap) are put on the
  // window, except the parts the command line said.
  bool playerDisplaySettings = false;
  bool sizeFromCommandLine = false;
  bool modeFromCommandLine = false;
  bool vsyncFromCommandLine = false;
  std::string screenshot;  // empty: none
  long long screenshotFrame = 60;
  long long frames = 0;  // drawn frames after which the run ends (0: until the window closes)
  bool debugDraw = false;  // collider and navmesh lines
  // Every frame lasts exactly 1/60 s of game time, however fast the machine draws, so a
  // given frame looks the same on every run (with the same seed).
  bool fixedStep = false;
  std::optional<uint64_t> seed;
  // Where prefs.sqlite lives; empty: keep the save store that is current.
  std::filesystem::path saveDir;
  // Missions the autoplay robot plays in the window before it closes (0: none).
  int autoplay = 0;
  int autoplayMode = 0;  // 0 the campaign, 1 team deathmatch
  // Called every frame after the window's events are in and before the runtime steps.
  std::function<void(WindowedSession&)> onFrame;
  // A console script to run from the first frame (empty: none). The console's drop-down
  // is there in every window run.
  std::filesystem::path exec;
};

class WindowedSession {
 public:
  enum class Failure { None, NoWindow, NoRenderer, UnknownScene, SaveInUse, BadScript };

  // Null when the window, the renderer or the scene can't be had; `error` says why.
  static std::unique_ptr<WindowedSession> open(const WindowedOptions& options, std::string& error,
                                               Failure* failure = nullptr);
  ~WindowedSession();
  WindowedSession(const WindowedSession&) = delete;
  WindowedSession& operator=(const WindowedSession&) = delete;

  // Pumps the window's events, runs the frame hook, steps the runtime and shows the frame.
  // False, with nothing stepped, once the window has been asked to close.
  bool stepFrame();

  Runtime& runtime() { return *runtime_; }
  Window& window() { return *window_; }
  Renderer& renderer() { return *renderer_; }
  // The last frame drawn, as a PNG.
  bool saveScreenshot(const std::filesystem::path& path);

  void setOnFrame(std::function<void(WindowedSession&)> hook) { onFrame_ = std::move(hook); }
  // Sees every window event first; an event it returns true for never reaches the game's input.
  void setEventFilter(std::function<bool(const SDL_Event&)> filter) { eventFilter_ = std::move(filter); }
  bool fixedStep() const { return fixedStep_; }

 private:
  WindowedSession() = default;
  void paceFrame();

  // Declared first: the runtime (and the GL objects it holds) go before the window.
  std::unique_ptr<Window> window_;
  std::unique_ptr<Runtime> runtime_;
  Renderer* renderer_ = nullptr;
  int inputListener_ = 0;
  bool fixedStep_ = false;
  bool vsync_ = true;
  std::chrono::steady_clock::time_point lastFrameEnd_{};
  std::function<void(WindowedSession&)> onFrame_;
  std::function<bool(const SDL_Event&)> eventFilter_;
};

}  // namespace rl::app
