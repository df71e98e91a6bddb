#include "WindowedRun.h"

#include "App.h"
#include "DebugDrawSystem.h"
#include "platform/core/Random.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/InputBridge.h"
#include "platform/ui/UiSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "meta/LaunchDefaults.h"
#include "platform/core/Paths.h"
#include "scenes/SceneCatalog.h"

#include <ostream>

namespace rl::app {

int runWindowed(const WindowedOptions& options, std::ostream& out, std::ostream& err) {
  if (options.seed) Random::seed(*options.seed);
  PreferenceStore::setCurrent(PreferenceStore::open(options.saveDir / "prefs.sqlite"));
  runLaunchDefaults(dataDirectory() / "config.json");

  WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.vsync = options.vsync;
  std::string why;
  auto window = Window::open(windowOptions, why);
  if (!window) {
    err << "ridgeline: cannot open the game window: " << why
        << "\n(is there a display? run with --headless to play without one)\n";
    return kFailed;
  }

  int code = kOk;
  {
    Runtime runtime(std::make_unique<SteadyClock>());
    Renderer& renderer = runtime.system<Renderer>();
    if (!renderer.attachWindow(*window)) {
      err << "ridgeline: the OpenGL driver lacks what the renderer needs (see the log)\n";
      return kFailed;
    }
    // Interface, input and sound come up with the window; the window's events feed input.
    runtime.system<UiSystem>();
    runtime.system<InputBridge>();
    InputSystem& input = runtime.system<InputSystem>();
    window->addEventListener([&input](const SDL_Event& e) { input.handleEvent(e); });
    runtime.system<AudioSystem>();
    runtime.system<DebugDrawSystem>().setEnabled(options.debugDraw);
    registerGameScenes(runtime);
    std::string scene = options.scene.empty() ? std::string(kFirstScene) : options.scene;
    if (!runtime.hasScene(scene)) {
      err << "unknown scene \"" << scene << "\"; scenes:";
      for (const auto& name : runtime.sceneNames()) err << ' ' << name;
      err << '\n';
      renderer.detachWindow();
      return kUsage;
    }
    runtime.loadScene(scene);
    while (true) {
      window->pumpEvents();
      if (window->quitRequested()) break;
      runtime.step();
      if (!options.screenshot.empty() && runtime.time().frameCount() >= options.screenshotFrame) {
        if (renderer.saveScreenshot(options.screenshot))
          out << "saved " << options.screenshot << " at frame " << runtime.time().frameCount() << '\n';
        else
          code = kFailed;
        break;
      }
      window->swap();
    }
    // The GL side goes while the context and the interface's context are still there.
    renderer.detachWindow();
  }
  return code;
}

}  // namespace rl::app
