#include "HeadlessRun.h"

#include "App.h"
#include "Autoplay.h"
#include "StopSignals.h"
#include "UserCaches.h"
#include "console/Console.h"
#include "meta/preloadingscene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/ui/InputBridge.h"
#include "platform/ui/UiSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SaveFolderLock.h"
#include "meta/LaunchDefaults.h"
#include "platform/core/Paths.h"
#include "scenes/SceneCatalog.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace rl::app {

namespace {
// A scripted run with no frame count given lasts until its script quits, or this long
// (19 days of game time).
constexpr long long kLongestRun = 100'000'000;
}  // namespace

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  // Before anything starts SDL: a stop asked for by a signal ends the run as its last frame would.
  StopSignals stopSignals;
  if (options.seed) Random::seed(*options.seed);
  std::string scene = options.scene.empty() ? std::string(kFirstScene) : options.scene;

  Runtime runtime(std::make_unique<ManualClock>());
  // No one hears a headless run: should the sound fall back to our own mixer, it mixes at
  // a quarter of the usual rate (the sources still play and end on time).
  AudioSystem::setStartupMixerRate(AudioDevice::kMixerRate / 4);
  runtime.system<AudioSystem>();
  AudioSystem::setStartupMixerRate(AudioDevice::kMixerRate);
  // The frames come faster than the wall clock: the audio clock (which times automatic
  // fire) keeps to them, or a machine gun would fire at the wall clock's pace.
  runtime.system<AudioSystem>().device().paceWith([&runtime] { return runtime.time().unscaledTime(); });
  // The interface lays out and takes (injected) input headless too: the autoplay robot
  // presses its buttons through the event system. Nothing draws it, so it is never painted.
  runtime.system<UiSystem>().setPainting(false);
  runtime.system<Renderer>().setPassesWithoutPixels(false);
  useUserCaches(runtime);
  runtime.system<InputBridge>();
  registerGameScenes(runtime);
  if (!runtime.hasScene(scene)) {
    err << "unknown scene \"" << scene << "\"; scenes:";
    for (const auto& name : runtime.sceneNames()) err << ' ' << name;
    err << '\n';
    return kUsage;
  }
  if (std::string why; !SaveFolderLock::claimForProcess(options.saveDir, why)) {
    err << "ridgeline: " << why << '\n';
    return kFailed;
  }
  PreferenceStore::setCurrent(PreferenceStore::open(options.saveDir / "prefs.sqlite"));
  // The first scene writes the launch defaults itself; a run that starts elsewhere gets them here.
  if (scene != kFirstScene) runLaunchDefaults(dataDirectory() / "config.json");
  runtime.loadScene(scene);
  if (options.autoplay > 0) {
    AutoplayDirector& director = AutoplayDirector::install(runtime, options.autoplay, out, options.autoplayMode);
    // However a mission goes, the pilot gives up on it after its time limit; this only
    // guards against a game that stops offering any way on.
    const long long limit = static_cast<long long>(options.autoplay) * 20 * 60 * 60 + 3 * 60 * 60;
    for (long long i = 0; i < limit && !director.done() && !StopSignals::received(); ++i)
      runtime.stepFrame(1.0 / 60.0);
    if (director.done()) return kOk;
    if (int signal = StopSignals::received()) {
      err << "ridgeline: stopped by signal " << signal << " after " << director.missionsPlayed() << " of "
          << options.autoplay << " missions\n";
      PreferenceStore::current().retryPending();
      return 128 + signal;
    }
    err << "ridgeline: autoplay stopped after " << director.missionsPlayed() << " of " << options.autoplay
        << " missions: the game stopped going on (scene \"" << runtime.activeSceneName() << "\")\n";
    return kFailed;
  }
  Console* console = nullptr;
  long long frames = options.frames;
  if (!options.exec.empty()) {
    console = &Console::install(runtime);
    console->developmentBuild = preloadingscene::developmentBuild;
    console->echo = &out;
    if (std::string why; !console->submitScript(options.exec, why)) {
      err << "ridgeline: --exec: " << why << '\n';
      return kFailed;
    }
    if (!options.framesGiven) frames = kLongestRun;
  }
  for (long long i = 0; i < frames && !StopSignals::received() && !(console && console->quitRequested()); ++i)
    runtime.stepFrame(1.0 / 60.0);

  nlohmann::json summary{{"scene", runtime.activeSceneName()},
                         {"frames", runtime.time().frameCount()},
                         {"game_seconds", runtime.time().time()},
                         {"objects", runtime.objectCount()}};
  const int signal = StopSignals::received();
  if (signal) summary["stopped_by_signal"] = signal;
  out << summary.dump() << '\n';
  PreferenceStore::current().retryPending();
  return signal ? 128 + signal : kOk;
}

}  // namespace rl::app
