/*
 * Builds a windowed game in dependency order and then runs it one frame at a time. Opening goes
 * from the save store to the window, the runtime on its clock, the renderer, the interface and
 * input, the scene and last the console. Window events pass through a filter, where the console
 * view gets them first, and then reach the input system. Each frame pumps events, calls the hook,
 * steps the runtime, swaps and may sleep to hold a frame rate. Teardown runs the other way, since
 * the renderer and the listener depend on the window.
 */
#include "WindowedSession.h"

#include "DebugDrawSystem.h"
#include "UserCaches.h"
#include "common/PlayerSettings.h"
#include "console/Console.h"
#include "console/ConsoleView.h"
#include "meta/DisplaySettings.h"
#include "meta/preloadingscene.h"
#include "meta/LaunchDefaults.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SaveFolderLock.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/InputBridge.h"
#include "platform/ui/PointerCapture.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"

#include <chrono>
#include <thread>

namespace rl::app {

namespace {
constexpr double kFixedFrame = 1.0 / 60.0;
}

// A failure after the session object exists returns null and destroys it half built, which is why
// the destructor tests its pointers. The seed and the current preference store are process-wide
// and are not put back.
std::unique_ptr<WindowedSession> WindowedSession::open(const WindowedOptions& options,
                                                       std::string& error, Failure* failure) {
  auto fail = [&](Failure why, std::string message) {
    error = std::move(message);
    if (failure) *failure = why;
    return nullptr;
  };
  if (failure) *failure = Failure::None;

  if (options.seed) Random::seed(*options.seed);
  if (!options.saveDir.empty()) {
    if (std::string why; !SaveFolderLock::claimForProcess(options.saveDir, why))
      return fail(Failure::SaveInUse, why);
    PreferenceStore::setCurrent(PreferenceStore::open(options.saveDir / "prefs.sqlite"));
  }
  // The first scene writes the launch defaults itself; a run that starts elsewhere gets them here.
  const std::string firstScene = options.scene.empty() ? std::string(kFirstScene) : options.scene;
  // Comes after the save store is made current, so the defaults meet the store this run uses.
  if (firstScene != kFirstScene) runLaunchDefaults(dataDirectory() / "config.json");

  WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.vsync = options.vsync;
  std::string why;
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<WindowedSession> s(new WindowedSession());
  s->window_ = Window::open(windowOptions, why);
  if (!s->window_) return fail(Failure::NoWindow, "cannot open the game window: " + why);

  if (options.playerDisplaySettings) {
    PlayerSettings::writeMissing();
    // The flags say which saved settings may be applied: size, mode, vsync. A command line that
    // gave only a size passes {false, true, true} and keeps its size.
    applyDisplaySettings(s->window_.get(), {!options.sizeFromCommandLine, !options.modeFromCommandLine,
                                            !options.vsyncFromCommandLine});
  }
  s->fixedStep_ = options.fixedStep;
  s->vsync_ = options.vsync;
  s->onFrame_ = options.onFrame;
  // A fixed step reads a clock only the session moves, so drawing speed can't show.
  std::unique_ptr<Clock> clock;
  if (options.fixedStep)
    clock = std::make_unique<ManualClock>();
  else
    clock = std::make_unique<SteadyClock>();
  s->runtime_ = std::make_unique<Runtime>(std::move(clock));
  Runtime& runtime = *s->runtime_;
  Renderer& renderer = runtime.system<Renderer>();
  if (!renderer.attachWindow(*s->window_))
    return fail(Failure::NoRenderer, "the OpenGL driver lacks what the renderer needs (see the log)");
  s->renderer_ = &renderer;
  renderer.settings.shadows = PlayerSettings::shadows();
  renderer.settings.antiAliasing = PlayerSettings::antiAliasing();

  // Interface, input and sound come up with the window; the window's events feed input.
  runtime.system<UiSystem>();
  useUserCaches(runtime);
  runtime.system<InputBridge>();
  InputSystem& input = runtime.system<InputSystem>();
  // A real mouse turns the view only through a captured pointer.
  input.setMouseLookNeedsCapture(true);
  runtime.system<PointerCapture>();
  WindowedSession* session = s.get();
  // The listener holds a plain session pointer and a reference to the runtime's input system, so
  // the destructor has to remove it before the runtime goes. The filter is looked up at each
  // event, so one set later takes effect at once.
  s->inputListener_ = s->window_->addEventListener([&input, session](const SDL_Event& e) {
    if (session->eventFilter_ && session->eventFilter_(e)) return;
    input.handleEvent(e);
  });
  runtime.system<AudioSystem>();
  runtime.system<DebugDrawSystem>().setEnabled(options.debugDraw);
  registerGameScenes(runtime);
  std::string scene = options.scene.empty() ? std::string(kFirstScene) : options.scene;
  if (!runtime.hasScene(scene)) {
    std::string message = "unknown scene \"" + scene + "\"; scenes:";
    for (const auto& name : runtime.sceneNames()) message += ' ' + name;
    return fail(Failure::UnknownScene, message);
  }
  // Built before the first frame, so frame 1 is the first frame that shows it.
  runtime.loadSceneNow(scene);

  Console& console = Console::install(runtime);
  console.developmentBuild = preloadingscene::developmentBuild;
  ConsoleView& view = ConsoleView::install(console);
  Ref<ConsoleView> viewRef(&view);
  // setEventFilter replaces this filter rather than adding to it; a caller that sets its own takes
  // the console view's first look at events away.
  s->eventFilter_ = [viewRef](const SDL_Event& e) { return viewRef && viewRef->handleEvent(e); };
  // The script is only read and queued here. Its lines run from the console's Update once frames
  // are stepped, so BadScript means the file could not be read, not that a command failed.
  if (!options.exec.empty())
    if (std::string why; !console.submitScript(options.exec, why)) return fail(Failure::BadScript, why);
  return s;
}

WindowedSession::~WindowedSession() {
  if (window_ && inputListener_) window_->removeEventListener(inputListener_);
  // The GL side goes while the context and the interface's context are still there.
  if (renderer_) renderer_->detachWindow();
  runtime_.reset();
  window_.reset();
}

bool WindowedSession::stepFrame() {
  window_->pumpEvents();
  // Tested before the hook, so neither the hook nor the runtime sees a frame after the close
  // request.
  if (window_->quitRequested()) return false;
  if (onFrame_) onFrame_(*this);
  if (fixedStep_)
    runtime_->stepFrame(kFixedFrame);
  else
    runtime_->step();
  window_->swap();
  paceFrame();
  return true;
}

void WindowedSession::paceFrame() {
  // Without the display's pacing the game still keeps to the frame rate it asked for; the
  // player's cap holds either way.
  int rate = window_->vsync() ? 0 : Screen::targetFrameRate;
  // The lower positive rate wins: a target of 60 with a cap of 30 gives 30, and with a cap of 144
  // stays 60. Under vsync the target counts as 0, so only a cap can cause a sleep.
  if (Screen::frameRateCap > 0 && (rate <= 0 || Screen::frameRateCap < rate)) rate = Screen::frameRateCap;
  if (fixedStep_ || rate <= 0) return;
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  // The first frame has no earlier end to measure from and does not sleep. A deadline already past
  // returns at once.
  if (lastFrameEnd_ != Clock::time_point{}) std::this_thread::sleep_until(lastFrameEnd_ + frame);
  // Taken from the actual time, not the planned deadline, so a slow frame is not followed by a
  // burst of short ones catching up.
  lastFrameEnd_ = Clock::now();
}

bool WindowedSession::saveScreenshot(const std::filesystem::path& path) {
  return renderer_->saveScreenshot(path.string());
}

}  // namespace rl::app
