/*
 * Turns the command line into one action and returns its exit code. The outer run passes
 * everything to runCommandLine and turns an exception into a message and a failure code. There
 * each option is bound to a local or an options struct, and after parsing the branches are tried
 * in order: the table check and the sound export, which need no save folder, then the save tools,
 * the timed run, and the windowed or headless game. What the game reads from statics must be
 * written before the chosen run starts.
 */
#include "App.h"

#include "BuildInfo.h"
#include "HeadlessRun.h"
#include "PrefsCommand.h"
#include "SoundsCommand.h"
#include "Timedemo.h"
#include "ValidateCommand.h"
#include "WindowedRun.h"
#include "common/CampaignSettings.h"
#include "common/PrefKeys.h"
#include "level/GameManager.h"
#include "meta/preloadingscene.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SaveFolderLock.h"
#include "platform/services/AnalyticsOutbox.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <sstream>

namespace rl::app {

int run(int argc, char** argv) {
  return run(argc, argv, std::cout, std::cerr);
}

namespace {

// The bounds of the numbers the command line takes: a run of 100 million frames is 19
// days of game time, far past any test or replay; the level and the robot's missions go
// into sums that must not wrap.
constexpr long long kMaxFrames = 100'000'000;
constexpr int kMaxLevel = 100'000;
// runHeadless allows 72,000 frames a mission, so this many missions come to about 7.2 billion
// frames, a product it forms as a long long because an int could not hold it.
constexpr int kMaxMissions = 100'000;
constexpr int kMaxWindowSide = 16'384;

// A checker for a bounded whole number that says so in a few words, whatever was typed.
CLI::Validator wholeNumber(long long lo, long long hi) {
  const std::string rule = "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  return CLI::Validator(
      [lo, hi, rule](std::string& text) -> std::string {
        long long v = 0;
        // from_chars skips no spaces and stops at the first character that doesn't fit: "12x" and
        // "1e3" both leave end short of the text's end, and a number too big for long long comes
        // back as an error in ec.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return rule;
        // To CLI11 an empty string means the value is accepted; any other string is the complaint
        // shown.
        return {};
      },
      "", "");
}

// Runs of digits cut at 20, so a 300-digit number typed never comes back in full.
std::string shortened(std::string message) {
  std::string out;
  std::size_t run = 0;
  for (char c : message) {
    // The run starts again at each character that isn't a digit. Of 25 digits in a row the first
    // 20 are copied, the 21st becomes the ellipsis and the last four are dropped.
    run = (c >= '0' && c <= '9') ? run + 1 : 0;
    if (run <= 20) out += c;
    else if (run == 21) out += "…";
  }
  return out;
}

// Declared ahead because run calls it before its definition, which sits in the second unnamed
// namespace block.
int runCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // Whatever goes wrong underneath ends here with a message, never with an abort.
  try {
    return runCommandLine(argc, argv, out, err);
  } catch (const std::exception& e) {
    // An exception's text may quote what was typed, so long numbers are cut here too.
    err << "ridgeline: " << shortened(e.what()) << '\n';
  } catch (...) {
    err << "ridgeline: stopped by an unknown error\n";
  }
  return kFailed;
}

namespace {

int runCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // run can be called more than once in a process, as tests do, and the log is set up only once.
  // The flag is set after init, so an init that throws is tried again on the next call.
  static bool logReady = false;
  if (!logReady) {
    log::init();
    logReady = true;
  }

  CLI::App cli{"Ridgeline — a sniper shooter", "ridgeline"};
  cli.set_version_flag("--version", build::kVersion);

  // Takes --frames and --scene for both kinds of run; the windowed branch copies them over further
  // down.
  HeadlessOptions headless;
  bool headlessFlag = false;
  std::string saveDir;
  cli.add_flag("--headless", headlessFlag, "Run without a window, at a fixed 1/60 s a frame");
  // The option is kept because frames has a default: its value alone can't tell whether a count
  // was typed.
  auto* framesOption =
      cli.add_option("--frames", headless.frames, "Frames to run (headless; in a window, the run ends after them)")
          ->check(wholeNumber(1, kMaxFrames));
  std::string execScript;
  auto* execOption = cli.add_option("--exec", execScript,
                                    "Run a console script from the start (headless: until it says quit)");
  cli.add_option("--scene", headless.scene, "Scene to start in");
  int level = 0, mode = 0;
  auto* levelOption =
      cli.add_option("--level", level, "Level to play in the mission scene (with --scene 1)")
          ->check(wholeNumber(1, kMaxLevel));
  auto* modeOption =
      cli.add_option("--mode", mode, "0 campaign, 1 team deathmatch")->check(CLI::Range(0, 1));
  std::string modules;
  auto* modulesOption =
      cli.add_option("--modules", modules,
                     "Campaign missions of this run: 'records' plays the modules each level record weighs "
                     "(sniper, assault, gunner post), 'sniper' the sniper post only, 'classic' the older "
                     "waves (foot waves, then a gun station to walk to and its machine-gun waves); "
                     "without it, the MIXED OPERATIONS setting decides")
          ->check(CLI::IsMember({"records", "sniper", "classic"}));
  uint64_t seed = 0;
  // Digits only: "-1" would otherwise wrap to the largest seed.
  auto* seedOption = cli.add_option("--seed", seed, "Seed for the random source (replays, tests)")
                         ->check(CLI::Validator(
                             [](std::string& text) -> std::string {
                               // Only tests that the text fits: 18446744073709551616 is one too
                               // many and is refused. CLI11 does its own conversion into seed
                               // afterwards.
                               uint64_t v = 0;
                               auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
                               if (text.empty() || text[0] == '-' || text[0] == '+' || ec != std::errc() ||
                                   end != text.data() + text.size())
                                 return "must be a whole number from 0 to 18446744073709551615";
                               return {};
                             },
                             "", ""));
  auto* saveDirOption = cli.add_option("--save-dir", saveDir, "Directory of the save file");
  int autoplay = 0;
  cli.add_option("--autoplay", autoplay,
                 "Let the robot play N missions from the saved state (one JSON line each; with --mode 1 "
                 "team deathmatch, picked on the menu); in the window it is the attract mode")
      ->check(wholeNumber(1, kMaxMissions));
  bool devBuild = false;
  cli.add_flag("--dev-build", devBuild,
               "Run as a development build (a fresh save starts with 99999 coins)");
  WindowedOptions windowed;
  CLI::Option* widthOption =
      cli.add_option("--width", windowed.width, "Window width")->check(wholeNumber(1, kMaxWindowSide));
  CLI::Option* heightOption =
      cli.add_option("--height", windowed.height, "Window height")->check(wholeNumber(1, kMaxWindowSide));
  cli.add_flag("--fullscreen", windowed.fullscreen, "Start in fullscreen (F11 toggles)");
  bool noVsync = false;
  cli.add_flag("--no-vsync", noVsync, "Don't wait for the display (the game still keeps to its frame rate)");
  cli.add_option("--screenshot", windowed.screenshot, "Save the frame to this PNG and exit");
  cli.add_flag("--debug-draw", windowed.debugDraw,
               "Draw colliders and the navigation mesh (F4 toggles)");
  cli.add_option("--at-frame", windowed.screenshotFrame,
                 "Frame to save with --screenshot (frame 1 is the first scene's first drawn frame)")
      ->check(wholeNumber(1, kMaxFrames));
  cli.add_flag("--fixed-step", windowed.fixedStep,
               "Step every frame exactly 1/60 s of game time, however fast the window draws");
  bool timedemo = false;
  cli.add_flag("--timedemo", timedemo,
               "Time one seeded robot mission at full speed (--level, --mode, --width/--height, --headless, "
               "--seed; default level 1, seed 1) and print frames, seconds, fps and frame-time p50/p99");

  auto* prefsCommand = cli.add_subcommand("prefs",
                                          "Read and edit the save: dump | get KEY | "
                                          "set KEY int|float|string VALUE | delete KEY");
  // Everything after "prefs" is taken as it stands, so "set coins int -5" works.
  prefsCommand->prefix_command();

  auto* analyticsCommand = cli.add_subcommand(
      "analytics", "dump: print the analytics events waiting in the save's outbox (JSON)");
  std::string analyticsAction;
  analyticsCommand->add_option("ACTION", analyticsAction, "dump")->required()->check(CLI::IsMember({"dump"}));
  // Writes to the same variable as the main option, so the folder may be named before or after the
  // word analytics.
  analyticsCommand->add_option("--save-dir", saveDir, "Folder of the save to read");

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
    // Two streams, so that only complaints are shortened and the help text goes out whole.
    std::ostringstream said, complained;
    // CLI11 also throws for --help and --version; exit gives 0 for those and another code for real
    // mistakes, which all become kUsage.
    int code = cli.exit(e, said, complained);
    out << said.str();
    err << shortened(complained.str());
    return code == 0 ? kOk : kUsage;
  }
  // saveDir is empty without the option too, so the option itself is asked whether it was given.
  if (*saveDirOption && saveDir.empty()) {
    err << "--save-dir: must name a folder (an empty one would mean the player's own save)\n";
    return kUsage;
  }
  if (*execOption && execScript.empty()) {
    err << "--exec: must name a script file\n";
    return kUsage;
  }

  if (*validateCommand) return runValidateCommand(validateDir, out, err);
  if (*soundsCommand) return runSoundsCommand(soundsDir, out, err);
  std::vector<std::string> prefsArgs;
  if (*prefsCommand) {
    std::vector<std::string> rest = prefsCommand->remaining();
    bool saveDirGiven = false;
    // Because prefs takes its words unparsed, --save-dir has to be picked out by hand, in both
    // spellings; "--save-dir=" is 11 characters long. From "set coins int -5 --save-dir d" the
    // command gets the first four words and saveDir becomes d, replacing any folder named before
    // prefs.
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == "--save-dir" && i + 1 < rest.size())
        saveDir = rest[++i], saveDirGiven = true;
      else if (rest[i].rfind("--save-dir=", 0) == 0)
        saveDir = rest[i].substr(11), saveDirGiven = true;
      else
        prefsArgs.push_back(rest[i]);
    }
    // The earlier check saw only the main option, not a folder picked out here.
    if (saveDirGiven && saveDir.empty()) {
      err << "--save-dir: must name a folder (an empty one would mean the player's own save)\n";
      return kUsage;
    }
  }
  // Worked out only when a save is used: the default folder is created on the way.
  std::filesystem::path dir = saveDir.empty() ? defaultSaveDir() : std::filesystem::path(saveDir);
  if (*prefsCommand) {
    // A change to the save while the game plays from it would be undone by the game.
    if (!prefsArgs.empty() && (prefsArgs[0] == "set" || prefsArgs[0] == "delete")) {
      // The claim comes before the store is opened, and a refusal leaves its reason in why.
      // Reading commands go on without a claim.
      if (std::string why; !SaveFolderLock::claimForProcess(dir, why)) {
        err << "ridgeline: " << why << '\n';
        return kFailed;
      }
    }
    auto store = PreferenceStore::open(dir / "prefs.sqlite");
    return runPrefsCommand(*store, prefsArgs, out, err);
  }
  // The parser has already required the action to be "dump", so it isn't looked at again.
  if (*analyticsCommand) {
    auto store = PreferenceStore::open(dir / "prefs.sqlite");
    out << AnalyticsOutbox::dump(*store, PrefKeys::analytics_outbox) << '\n';
    return kOk;
  }
  if (devBuild) preloadingscene::developmentBuild = true;
  // "records" sets the first flag, "classic" the second, and "sniper" clears both. Without the
  // option neither is touched, which leaves the choice to the player's setting.
  if (*modulesOption) {
    CampaignSettings::commandLineMixed = modules == "records";
    CampaignSettings::classicWaves = modules == "classic";
  }
  // The timed run gets level and mode through its own options, so it branches off before the
  // GameManager statics are written. Level and seed are copied only when typed, to keep the
  // defaults of TimedemoOptions.
  if (timedemo) {
    TimedemoOptions demo;
    if (*levelOption) demo.level = level;
    demo.mode = mode;
    demo.headless = headlessFlag;
    demo.width = windowed.width;
    demo.height = windowed.height;
    if (*seedOption) demo.seed = seed;
    // Tests saveDir, not dir: the default save folder is never handed to a timed run.
    if (!saveDir.empty()) demo.saveDir = saveDir;
    return runTimedemo(demo, out, err);
  }
  // What the level selection would hand the mission scene.
  if (*levelOption) GameManager::level_no = level;
  if (*modeOption) GameManager::ModeNum = mode;
  if (!headlessFlag) {
    windowed.scene = headless.scene;
    windowed.vsync = !noVsync;
    windowed.playerDisplaySettings = true;
    // Either side alone is enough for the size to count as chosen on the command line.
    windowed.sizeFromCommandLine = widthOption->count() + heightOption->count() > 0;
    windowed.modeFromCommandLine = windowed.fullscreen;
    windowed.vsyncFromCommandLine = noVsync;
    windowed.saveDir = dir;
    if (*seedOption) windowed.seed = seed;
    windowed.autoplay = autoplay;
    windowed.autoplayMode = mode;
    windowed.exec = execScript;
    // Copied only when typed: the headless default of 60 frames would otherwise end a windowed
    // game after about a second.
    if (framesOption->count() > 0) windowed.frames = headless.frames;
    return runWindowed(windowed, out, err);
  }
  headless.saveDir = dir;
  // With a count above 0 runHeadless returns once the robot is finished or stuck, and uses neither
  // the script nor the frame count.
  headless.autoplay = autoplay;
  headless.autoplayMode = mode;
  headless.exec = execScript;
  // When this is false and a script is given, runHeadless replaces the default 60 frames with its
  // longest run, so the script has time to reach quit.
  headless.framesGiven = framesOption->count() > 0;
  if (*seedOption) headless.seed = seed;
  // Besides the codes in App.h this can return 128 plus a signal's number, so signal 15 gives 143.
  return runHeadless(headless, out, err);
}

}  // namespace

}  // namespace rl::app
