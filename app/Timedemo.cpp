/*
 * Plays one mission with the pilot and turns the frames it took into figures. The run is seeded
 * and given its level, mode and save folder first; then either a headless runtime or a windowed
 * session is built with the mission already loaded. Both hand the same loop a callback that
 * advances one frame, and the loop ends on an outcome, a signal, a closed window or a frame limit.
 * The figures are printed once as text and once as JSON, and the exit code tells a stopped run
 * from a finished one.
 */
#include "Timedemo.h"

#include "App.h"
#include "FrameTimes.h"
#include "MissionPilot.h"
#include "StopSignals.h"
#include "UserCaches.h"
#include "WindowedSession.h"
#include "level/GameManager.h"
#include "meta/LaunchDefaults.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SaveFolderLock.h"
#include "platform/render/Renderer.h"
#include "platform/ui/InputBridge.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MissionScene.h"
#include "scenes/SceneCatalog.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <unistd.h>

namespace rl::app {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A save folder of the run's own, gone when the run ends.
class ScratchFolder {
 public:
  // The process id in the name keeps two runs at the same time apart. An earlier process may have
  // had the same id, so leftovers are removed before the folder is made.
  ScratchFolder() {
    std::error_code ec;
    path_ = std::filesystem::temp_directory_path(ec) / fmt::format("ridgeline-timedemo-{}", ::getpid());
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_, ec);
  }
  // The error_code overload keeps a failed removal from throwing, which in a destructor would end
  // the program.
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Steps frames until the pilot has finished its mission (or a signal stops the run).
template <class StepFrame>
TimedemoFigures play(Runtime& runtime, StepFrame stepFrame) {
  MissionPilot& pilot = MissionPilot::install(runtime);
  FrameTimes times;
  // The scene is loaded before play() is called, so loading time is not in the figures.
  const auto began = FrameTimes::Clock::now();
  // The pilot gives up on a mission after its time limit; this only guards against a
  // scene that never lets it start.
  const long long limit = static_cast<long long>((pilot.timeLimitSeconds + 120.0) / kFrame);
  std::optional<MissionOutcome> outcome;
  const Renderer& renderer = runtime.system<Renderer>();
  double draws = 0.0, triangles = 0.0;
  long long played = 0;
  // With a pilot limit of 600 s the bound is (600 + 120) * 60, about 43,200 frames.
  for (long long i = 0; i < limit && !outcome && !StopSignals::received(); ++i) {
    // A closed window ends the run here, before the frame is marked, so a frame that was never
    // stepped adds nothing to the times or averages.
    if (!stepFrame()) break;
    times.markFrame();
    ++played;
    const RenderStats& drawn = renderer.stats();
    draws += drawn.drawn + drawn.shadowCasters;
    triangles += static_cast<double>(drawn.triangles + drawn.shadowTriangles);
    outcome = pilot.takeOutcome();
  }
  TimedemoFigures f;
  f.frames = runtime.time().frameCount();
  // Wall-clock time, not game time: 3,600 frames are 60 s of play, but done in 12 s they give 300
  // fps.
  f.seconds = FrameTimes::msSince(began) / 1000.0;
  f.fps = f.seconds > 0 ? static_cast<double>(f.frames) / f.seconds : 0.0;
  f.frame_ms_p50 = times.percentileMs(0.5);
  f.frame_ms_p99 = times.percentileMs(0.99);
  // Stays false when the loop ended without an outcome, by signal, closed window or frame limit.
  f.won = outcome && outcome->won;
  if (played > 0) {
    f.draws_per_frame = draws / static_cast<double>(played);
    f.triangles_per_frame = triangles / static_cast<double>(played);
  }
  return f;
}

std::optional<TimedemoFigures> playHeadless(const std::filesystem::path& saveDir, std::ostream& err) {
  Runtime runtime(std::make_unique<ManualClock>());
  // Nothing draws a headless run's interface: it is laid out for the robot's presses, never painted.
  runtime.system<UiSystem>().setPainting(false);
  runtime.system<Renderer>().setPassesWithoutPixels(false);
  useUserCaches(runtime);
  runtime.system<InputBridge>();
  registerGameScenes(runtime);
  // Claimed before prefs.sqlite is opened, so a folder that is refused is left unopened.
  if (std::string why; !SaveFolderLock::claimForProcess(saveDir, why)) {
    err << "ridgeline: " << why << '\n';
    return std::nullopt;
  }
  // Made current before the launch defaults run and the scene loads, so whatever they reach
  // through PreferenceStore::current() belongs to this run's folder.
  PreferenceStore::setCurrent(PreferenceStore::open(saveDir / "prefs.sqlite"));
  runLaunchDefaults(dataDirectory() / "config.json");
  runtime.loadSceneNow(std::string(kMissionScene));
  return play(runtime, [&] {
    runtime.stepFrame(kFrame);
    return true;
  });
}

// The options leave the seed unset, so opening the session does not seed Random a second time. The
// fixed step also turns off the session's own frame pacing, and with vsync off nothing in the loop
// waits for the display.
std::optional<TimedemoFigures> playWindowed(const TimedemoOptions& options, const std::filesystem::path& saveDir,
                                            std::ostream& err) {
  WindowedOptions w;
  w.scene = std::string(kMissionScene);
  w.width = options.width;
  w.height = options.height;
  w.vsync = false;
  w.fixedStep = true;
  w.saveDir = saveDir;
  std::string error;
  WindowedSession::Failure failure = WindowedSession::Failure::None;
  auto session = WindowedSession::open(w, error, &failure);
  if (!session) {
    err << "ridgeline: " << error << '\n';
    if (failure == WindowedSession::Failure::NoWindow) err << "(run the timedemo with --headless to play without one)\n";
    return std::nullopt;
  }
  return play(session->runtime(), [&] { return session->stepFrame(); });
}

}  // namespace

int runTimedemo(const TimedemoOptions& options, std::ostream& out, std::ostream& err) {
  // Made before a window can start SDL. It is also destroyed after the scratch folder, so a signal
  // that comes while the folder is being removed still only raises the flag.
  StopSignals stopSignals;
  Random::seed(options.seed);
  GameManager::level_no = options.level;
  GameManager::ModeNum = options.mode;
  std::optional<ScratchFolder> scratch;
  if (options.saveDir.empty()) scratch.emplace();
  const std::filesystem::path saveDir = scratch ? scratch->path() : options.saveDir;

  std::optional<TimedemoFigures> f =
      options.headless ? playHeadless(saveDir, err) : playWindowed(options, saveDir, err);
  // Pending writes get their last try while the save folder still exists; only then is the current
  // store swapped for one in memory, because the scratch folder goes when this function returns.
  PreferenceStore::current().retryPending();
  if (scratch) PreferenceStore::setCurrent(PreferenceStore::inMemory());
  // The reason has already been written to err by the function that failed.
  if (!f) return kFailed;

  out << fmt::format("timedemo: level {} mode {} {}: {} frames, {:.2f} seconds, {:.1f} fps, "
                     "frame time p50 {:.3f} ms, p99 {:.3f} ms\n",
                     options.level, options.mode,
                     options.headless ? "headless" : fmt::format("{}x{}", options.width, options.height), f->frames,
                     f->seconds, f->fps, f->frame_ms_p50, f->frame_ms_p99);
  nlohmann::json line{{"timedemo", options.headless ? "headless" : "window"},
                      {"level", options.level},
                      {"mode", options.mode},
                      {"seed", options.seed},
                      {"frames", f->frames},
                      {"seconds", f->seconds},
                      {"fps", f->fps},
                      {"frame_ms_p50", f->frame_ms_p50},
                      {"frame_ms_p99", f->frame_ms_p99},
                      {"won", f->won}};
  if (!options.headless) {
    line["width"] = options.width;
    line["height"] = options.height;
    line["draws_per_frame"] = f->draws_per_frame;
    line["triangles_per_frame"] = f->triangles_per_frame;
  }
  out << line.dump() << '\n';
  // The figures gathered so far are printed even for a stopped run. The exit code follows the
  // shell's convention: SIGINT (2) gives 130, SIGTERM (15) gives 143.
  if (int signal = StopSignals::received()) {
    err << "ridgeline: timedemo stopped by signal " << signal << '\n';
    return 128 + signal;
  }
  return kOk;
}

}  // namespace rl::app
