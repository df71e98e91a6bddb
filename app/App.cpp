#include "App.h"

#include "BuildInfo.h"
#include "HeadlessRun.h"
#include "PrefsCommand.h"
#include "SoundsCommand.h"
#include "ValidateCommand.h"
#include "WindowedRun.h"
#include "level/GameManager.h"
#include "meta/preloadingscene.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SaveFolderLock.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace rl::app {

int run(int argc, char** argv) {
  return run(argc, argv, std::cout, std::cerr);
}

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
  static bool logReady = false;
  if (!logReady) {
    log::init();
    logReady = true;
  }

  CLI::App cli{"Ridgeline — a sniper shooter", "ridgeline"};
  cli.set_version_flag("--version", build::kVersion);

  HeadlessOptions headless;
  bool headlessFlag = false;
  std::string saveDir;
  cli.add_flag("--headless", headlessFlag, "Run without a window, at a fixed 1/60 s a frame");
  cli.add_option("--frames", headless.frames, "Frames to run headless")->check(CLI::PositiveNumber);
  cli.add_option("--scene", headless.scene, "Scene to start in");
  int level = 0, mode = 0;
  auto* levelOption =
      cli.add_option("--level", level, "Level to play in the mission scene (with --scene 1)")
          ->check(CLI::PositiveNumber);
  auto* modeOption =
      cli.add_option("--mode", mode, "0 campaign, 1 team deathmatch")->check(CLI::Range(0, 1));
  uint64_t seed = 0;
  auto* seedOption = cli.add_option("--seed", seed, "Seed for the random source (replays, tests)");
  cli.add_option("--save-dir", saveDir, "Directory of the save file");
  int autoplay = 0;
  cli.add_option("--autoplay", autoplay,
                 "Let the robot play N missions from the saved state (one JSON line each); "
                 "in the window it is the attract mode")
      ->check(CLI::PositiveNumber);
  bool devBuild = false;
  cli.add_flag("--dev-build", devBuild,
               "Run as a development build (a fresh save starts with 99999 coins)");
  WindowedOptions windowed;
  cli.add_option("--width", windowed.width, "Window width")->check(CLI::PositiveNumber);
  cli.add_option("--height", windowed.height, "Window height")->check(CLI::PositiveNumber);
  cli.add_flag("--fullscreen", windowed.fullscreen, "Start in fullscreen (F11 toggles)");
  bool noVsync = false;
  cli.add_flag("--no-vsync", noVsync, "Don't wait for the display (the game still keeps to its frame rate)");
  cli.add_option("--screenshot", windowed.screenshot, "Save the frame to this PNG and exit");
  cli.add_flag("--debug-draw", windowed.debugDraw,
               "Draw colliders and the navigation mesh (F4 toggles)");
  cli.add_option("--at-frame", windowed.screenshotFrame, "Frame to save with --screenshot")
      ->check(CLI::PositiveNumber);
  cli.add_flag("--fixed-step", windowed.fixedStep,
               "Step every frame exactly 1/60 s of game time, however fast the window draws");

  auto* prefsCommand = cli.add_subcommand("prefs",
                                          "Read and edit the save: dump | get KEY | "
                                          "set KEY int|float|string VALUE | delete KEY");
  // Everything after "prefs" is taken as it stands, so "set coins int -5" works.
  prefsCommand->prefix_command();

  std::string validateDir;
  auto* validateCommand =
      cli.add_subcommand("validate", "Check the data tables (default: the game's data folder)");
  validateCommand->add_option("DIR", validateDir, "Data directory to check");

  std::string soundsDir;
  auto* soundsCommand =
      cli.add_subcommand("sounds", "Write every sound the game generates as a WAV file into DIR");
  soundsCommand->add_option("DIR", soundsDir, "Folder for the WAV files")->required();

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e, out, err) == 0 ? kOk : kUsage;
  }

  if (*validateCommand) return runValidateCommand(validateDir, out, err);
  if (*soundsCommand) return runSoundsCommand(soundsDir, out, err);
  std::vector<std::string> prefsArgs;
  if (*prefsCommand) {
    std::vector<std::string> rest = prefsCommand->remaining();
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == "--save-dir" && i + 1 < rest.size())
        saveDir = rest[++i];
      else if (rest[i].rfind("--save-dir=", 0) == 0)
        saveDir = rest[i].substr(11);
      else
        prefsArgs.push_back(rest[i]);
    }
  }
  // Worked out only when a save is used: the default folder is created on the way.
  std::filesystem::path dir = saveDir.empty() ? defaultSaveDir() : std::filesystem::path(saveDir);
  if (*prefsCommand) {
    // A change to the save while the game plays from it would be undone by the game.
    if (!prefsArgs.empty() && (prefsArgs[0] == "set" || prefsArgs[0] == "delete")) {
      if (std::string why; !SaveFolderLock::claimForProcess(dir, why)) {
        err << "ridgeline: " << why << '\n';
        return kFailed;
      }
    }
    auto store = PreferenceStore::open(dir / "prefs.sqlite");
    return runPrefsCommand(*store, prefsArgs, out, err);
  }
  if (devBuild) preloadingscene::developmentBuild = true;
  // What the level selection would hand the mission scene.
  if (*levelOption) GameManager::level_no = level;
  if (*modeOption) GameManager::ModeNum = mode;
  if (!headlessFlag) {
    windowed.scene = headless.scene;
    windowed.vsync = !noVsync;
    windowed.saveDir = dir;
    if (*seedOption) windowed.seed = seed;
    windowed.autoplay = autoplay;
    return runWindowed(windowed, out, err);
  }
  headless.saveDir = dir;
  headless.autoplay = autoplay;
  if (*seedOption) headless.seed = seed;
  return runHeadless(headless, out, err);
}

}  // namespace rl::app
