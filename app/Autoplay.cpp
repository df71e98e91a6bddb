/*
 * Taps its way through the menus by button name, while the mission pilot on the same object plays
 * the missions. Each frame Update first takes a finished mission from the pilot and reports it,
 * then, while missions are still wanted, looks for one button to press, chosen by the active
 * scene.
 */
#include "Autoplay.h"

#include "common/PrefKeys.h"
#include "common/SavedProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TapByName.h"
#include "scenes/MainMenuScene.h"
#include "scenes/StartupScene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

namespace rl::app {

namespace {
// With 3 digits, 12.34567 is scaled to 12345.67, rounded to 12346 and returned as 12.346.
double rounded(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  return std::round(value * scale) / scale;
}
}  // namespace

AutoplayDirector& AutoplayDirector::install(Runtime& runtime, int missions, std::ostream& out, int mode) {
  MissionPilot& pilot = MissionPilot::install(runtime);
  AutoplayDirector& director = pilot.gameObject().addComponent<AutoplayDirector>();
  director.missionsWanted = missions;
  director.mode = mode;
  // Only the address is kept, so the stream must outlive the director.
  director.out = &out;
  director.pilot_ = &pilot;
  return director;
}

bool AutoplayDirector::press(const char* name) {
  // Asked first, so a button that isn't there doesn't start the wait between presses.
  if (!canTap(runtime(), name)) return false;
  lastPress_ = runtime().time().realtimeSinceStartup();
  return tapByName(runtime(), name);
}

void AutoplayDirector::Update() {
  // Taking the outcome empties the pilot's slot, so a mission counts once. This comes before the
  // done check because report raises the count it tests.
  if (pilot_)
    if (auto outcome = pilot_->takeOutcome()) report(*outcome);
  if (done()) return;
  const double now = runtime().time().realtimeSinceStartup();
  // After a press at 10.00 s nothing is looked for until 10.35 s.
  if (now - lastPress_ < pressInterval || now - lastLook_ < lookInterval) return;
  lastLook_ = now;

  // An ad on screen is closed first, as a player would (a video once its countdown ran out).
  if (press("AdCloseButton")) return;
  const std::string& scene = runtime().activeSceneName();
  if (scene == kStartupScene) {
    press("AgreeButton");
  } else if (scene == kMainMenuScene) {
    // Whichever screen the menu opened on, the way to the next new level.
    const char* pick = mode == 1 ? "TeamDeathmatchButton" : "PlayNextButton";
    // The order matters: a panel's OK comes before the buttons that choose a mission, and play
    // comes last. One press ends the look, since the screen may change.
    for (const char* name : {"OkButton", "Chapter1", pick, "PlayButton"})
      if (press(name)) break;
  }
}

void AutoplayDirector::report(const MissionOutcome& o) {
  ++played_;
  const int unlocked = unlockedLevel(prefs());
  // This JSON type sorts its keys, so the printed order is alphabetical.
  nlohmann::json line{{"level", o.level},
                      {"mode", o.mode},
                      {"won", o.won},
                      {"kills", o.kills},
                      {"head_shots", o.head_shots},
                      {"coins_paid", o.coins_paid},
                      {"levels_unlocked", unlocked},
                      {"game_seconds", o.game_seconds},
                      {"frames", o.frames},
                      {"wall_s", rounded(o.wall_s, 3)},
                      {"load_ms", rounded(o.load_ms, 1)},
                      {"bake_ms", rounded(o.bake_ms, 1)},
                      {"frame_ms_p50", rounded(o.frame_ms_p50, 3)},
                      {"frame_ms_p99", rounded(o.frame_ms_p99, 3)}};
  // endl flushes, so a reader gets each line as its mission ends.
  if (out) *out << line.dump() << std::endl;
  log::info("autoplay: mission {} of {}: level {} {}", played_, missionsWanted, o.level,
            o.won ? "won" : "lost");
}

}  // namespace rl::app
