#pragma once
// Mouse clicks on a real window: the events go into SDL's queue as the mouse would send
// them, so the next frame carries them through the window, the input system, the input
// bridge and the event system to whatever is under the pointer.
#include "WindowedSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

// Opens the game's window session into `session`; a machine with no display skips the test.
#define RL_OPEN_WINDOW_OR_SKIP(session, options)                                            \
  do {                                                                                      \
    std::string openError;                                                                  \
    auto openFailure = ::rl::app::WindowedSession::Failure::None;                           \
    (session) = ::rl::app::WindowedSession::open((options), openError, &openFailure);       \
    if (!(session) && openFailure == ::rl::app::WindowedSession::Failure::NoWindow)         \
      GTEST_SKIP() << "no display: " << openError;                                          \
    ASSERT_NE((session), nullptr) << openError;                                             \
  } while (false)

namespace rl::test {

// A window session's options as the tests use them: fixed steps, no vsync.
inline app::WindowedOptions windowTestOptions(const std::string& scene, const std::filesystem::path& saveDir,
                                             uint64_t seed) {
  app::WindowedOptions options;
  options.scene = scene;
  options.saveDir = saveDir;
  options.seed = seed;
  options.fixedStep = true;
  options.vsync = false;
  return options;
}

inline bool pushMouseEvent(app::WindowedSession& session, Uint32 type, int x, int y,
                           Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e;
  SDL_zero(e);
  e.type = type;
  Uint32 window = SDL_GetWindowID(session.window().sdlWindow());
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = window;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = window;
    e.button.which = 0;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  if (SDL_PushEvent(&e) == 1) return true;
  ADD_FAILURE() << "SDL refused the mouse event: " << SDL_GetError();
  return false;
}

inline bool pushEvent(SDL_Event& e) {
  if (SDL_PushEvent(&e) == 1) return true;
  ADD_FAILURE() << "SDL refused the event: " << SDL_GetError();
  return false;
}

// Motion to a point with the movement that took it there (window units).
inline bool pushMotionTo(app::WindowedSession& session, Vec2 at, Vec2 moved) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(session.window().sdlWindow());
  e.motion.x = static_cast<int>(std::lround(at.x));
  e.motion.y = static_cast<int>(std::lround(at.y));
  e.motion.xrel = static_cast<int>(std::lround(moved.x));
  e.motion.yrel = static_cast<int>(std::lround(moved.y));
  return pushEvent(e);
}

// Motion as a captured pointer reports it: the position stays, the movement counts.
inline bool pushRelativeMotion(app::WindowedSession& session, int dx, int dy) {
  int w = 0, h = 0;
  SDL_GetWindowSize(session.window().sdlWindow(), &w, &h);
  return pushMotionTo(session, {w / 2.0f, h / 2.0f}, {static_cast<float>(dx), static_cast<float>(dy)});
}

inline bool pushKey(app::WindowedSession& session, SDL_Scancode code, bool down) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(session.window().sdlWindow());
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return pushEvent(e);
}

// A key pressed and let go: both reach the game in the next frame.
inline void pressKey(app::WindowedSession& session, SDL_Scancode code) {
  pushKey(session, code, true);
  pushKey(session, code, false);
}

// A game-controller button pressed and let go (pad 0): both reach the game next frame.
inline void pressPadButton(SDL_GameControllerButton button) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = 0;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = SDL_PRESSED;
  pushEvent(e);
  e.type = SDL_CONTROLLERBUTTONUP;
  e.cbutton.state = SDL_RELEASED;
  pushEvent(e);
}

// A window event (focus lost or gained, ...) as the window manager would cause it.
inline bool pushWindowEvent(app::WindowedSession& session, SDL_WindowEventID what) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(session.window().sdlWindow());
  e.window.event = static_cast<Uint8>(what);
  return pushEvent(e);
}

// Moves the pointer to a point of the window (window units, from the top-left) and
// presses and releases the left button there. With holdFrames 0 both reach the game in
// the next frame; otherwise the button stays down for that many frames first.
inline void clickAt(app::WindowedSession& session, Vec2 windowPixel, int holdFrames = 0) {
  int x = static_cast<int>(std::lround(windowPixel.x));
  int y = static_cast<int>(std::lround(windowPixel.y));
  SDL_WarpMouseInWindow(session.window().sdlWindow(), x, y);
  pushMouseEvent(session, SDL_MOUSEMOTION, x, y);
  pushMouseEvent(session, SDL_MOUSEBUTTONDOWN, x, y);
  for (int i = 0; i < holdFrames; ++i) session.stepFrame();
  pushMouseEvent(session, SDL_MOUSEBUTTONUP, x, y);
}

// Where an interface point (drawable pixels) is in window units: they differ on
// high-density displays.
inline Vec2 windowPointOf(app::WindowedSession& session, Vec2 pixel) {
  int w = 0, h = 0;
  SDL_GetWindowSize(session.window().sdlWindow(), &w, &h);
  int dw = session.window().drawableWidth(), dh = session.window().drawableHeight();
  if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return pixel;
  return {pixel.x * static_cast<float>(w) / static_cast<float>(dw),
          pixel.y * static_cast<float>(h) / static_cast<float>(dh)};
}

// Clicks the middle of the active interface object of that name as it is on screen now.
// False (and a test failure) when there is no such object or it has no area.
inline bool clickButton(app::WindowedSession& session, const std::string& name,
                        int holdFrames = 0) {
  GameObject* object = session.runtime().find(name);
  if (!object) {
    ADD_FAILURE() << "no active interface object \"" << name << "\" to click";
    return false;
  }
  ScreenRect rect = screenRectOf(*object);
  if (rect.width() <= 0.0f || rect.height() <= 0.0f) {
    ADD_FAILURE() << "\"" << name << "\" has no area on screen";
    return false;
  }
  clickAt(session, windowPointOf(session, rect.center()), holdFrames);
  return true;
}

}  // namespace rl::test
