#include "platform/render/Window.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

#include <SDL2/SDL.h>
#if defined(RL_HAVE_X11)
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cstring>

namespace rl {
namespace {
Window* g_window = nullptr;

// Phones draw with OpenGL ES 3.0. A desktop build made with RIDGELINE_GLES does too, and any
// desktop build can be asked to with RIDGELINE_GLES=1 in the environment, so the phones' path
// is tried with the same binary the tests use.
bool wantsGles() {
#if defined(__ANDROID__) || defined(RL_GLES)
  return true;
#else
  const char* asked = SDL_getenv("RIDGELINE_GLES");
  return asked && std::string(asked) == "1";
#endif
}

// The window's size as the display server has it, when that can be asked (X). SDL's own
// idea can be ahead of it: on an X server without a window manager a fullscreen switch
// reports the desktop's size while the window stays as it was.
bool serverWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(RL_HAVE_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return width > 0 && height > 0;
#else
  (void)window, (void)width, (void)height;
  return false;
#endif
}
}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  if (g_window) {
    error = "a window is already open";
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->initFlags_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
  if (SDL_InitSubSystem(w->initFlags_) != 0) {
    // A machine without controller support can still show the game.
    w->initFlags_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(w->initFlags_) != 0) {
      error = std::string("cannot start SDL video (no display?): ") + SDL_GetError();
      w->initFlags_ = 0;
      return nullptr;
    }
  }
  // With no display SDL quietly falls back to drawing offscreen; a player would see nothing,
  // so that only counts when asked for by name (SDL_VIDEODRIVER=offscreen).
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "no display found (set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw without one)";
    return nullptr;
  }
  w->gles_ = wantsGles();
  if (w->gles_) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int width = options.width > 0 ? options.width : 1280;
  int height = options.height > 0 ? options.height : 720;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string(w->gles_ ? "cannot create an OpenGL ES 3.0 context: " : "cannot create an OpenGL 3.3 context: ") +
            SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
  w->fullscreen_ = options.fullscreen;
  w->mode_ = options.fullscreen ? Mode::Borderless : Mode::Window;
  w->setVsync(options.vsync);
  w->updateDrawableSize();
  g_window = w.get();
  log::info("render: window {}x{} (drawable {}x{}), vsync {}", width, height, w->drawableWidth_,
            w->drawableHeight_, w->vsync_ ? "on" : "off");
  return w;
}

Window::~Window() {
  if (g_window == this) g_window = nullptr;
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  // Only what we started: the input module may hold other SDL subsystems. When nothing
  // is left, SDL_Quit also closes its session-bus connection.
  if (initFlags_) SDL_QuitSubSystem(initFlags_);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

Window* Window::current() { return g_window; }

void Window::pumpEvents() {
  // The game keeps the screen awake while it is played.
  if (Screen::neverSleep == bool(SDL_IsScreenSaverEnabled())) {
    if (Screen::neverSleep)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handle(event);
    // Indexed: a listener may add another.
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i].fn(event);
  }
  // Every frame: a size change the server made without telling SDL (or SDL told us of one
  // that never happened) still reaches the interface.
  updateDrawableSize();
}

void Window::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          updateDrawableSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullscreen();
      break;
    default:
      break;
  }
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

int Window::addEventListener(EventListener listener) {
  int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Window::removeEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Window::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warn("render: cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  mode_ = on ? Mode::Borderless : Mode::Window;
  updateDrawableSize();
}

void Window::setMode(Mode mode) {
  if (mode == Mode::Fullscreen) {
    // The display takes the window's size, when it has such a mode.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, closest;
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest)) SDL_SetWindowDisplayMode(window_, &closest);
  }
  const Uint32 flags = mode == Mode::Fullscreen   ? SDL_WINDOW_FULLSCREEN
                       : mode == Mode::Borderless ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                                  : 0;
  if (SDL_SetWindowFullscreen(window_, flags) != 0) {
    log::warn("render: cannot switch the display mode: {}", SDL_GetError());
    return;
  }
  mode_ = mode;
  fullscreen_ = mode != Mode::Window;
  updateDrawableSize();
}

std::vector<std::pair<int, int>> Window::displaySizes() const {
  std::vector<std::pair<int, int>> sizes;
  const int display = std::max(window_ ? SDL_GetWindowDisplayIndex(window_) : 0, 0);
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w >= 640 && m.h >= 360)
      if (std::find(sizes.begin(), sizes.end(), std::pair{m.w, m.h}) == sizes.end()) sizes.emplace_back(m.w, m.h);
  }
  SDL_Rect bounds{0, 0, 0, 0};
  const bool known = SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
  {
    // A window can take the common sizes that fit the display, whatever modes it offers.
    for (auto s : {std::pair{3840, 2160}, {2560, 1440}, {1920, 1080}, {1600, 900}, {1366, 768},
                   {1280, 720}, {1024, 768}, {800, 600}})
      if ((!known || (s.first <= bounds.w && s.second <= bounds.h)) &&
          std::find(sizes.begin(), sizes.end(), s) == sizes.end())
        sizes.push_back(s);
  }
  std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) { return a.first * a.second > b.first * b.second; });
  return sizes;
}

void Window::setVsync(bool on) {
  // Adaptive sync first (tears rather than stalls when a frame is late), then plain.
  if (on && SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0)
    log::warn("render: vsync is not available: {}", SDL_GetError());
  if (!on) SDL_GL_SetSwapInterval(0);
  vsync_ = on;
}

void Window::setSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::warn("render: ignoring window size {}x{}", width, height);
    return;
  }
  SDL_SetWindowSize(window_, width, height);
  updateDrawableSize();
}

bool Window::serverSize(int& width, int& height) const {
  return serverWindowSize(window_, width, height);
}

void Window::updateDrawableSize() {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  int sdlWidth = 0, sdlHeight = 0, realWidth = 0, realHeight = 0;
  SDL_GetWindowSize(window_, &sdlWidth, &sdlHeight);
  if (sdlWidth > 0 && sdlHeight > 0 && serverWindowSize(window_, realWidth, realHeight) &&
      (realWidth != sdlWidth || realHeight != sdlHeight)) {
    // Keep the drawable's density (high-density displays draw more pixels than units).
    drawableWidth_ = realWidth * drawableWidth_ / sdlWidth;
    drawableHeight_ = realHeight * drawableHeight_ / sdlHeight;
  }
  if (drawableWidth_ > 0 && drawableHeight_ > 0) {
    Screen::width = drawableWidth_;
    Screen::height = drawableHeight_;
  }
}

}  // namespace rl
