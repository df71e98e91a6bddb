#pragma once
// The autoplay robot's hands in a mission. It plays the mission scene through the same
// inputs a player has: it taps the interface through the event system (tap to start,
// resume after a pause, a team battle's loadout when the gun is empty, the result
// buttons), turns the view with the look axes ("Mouse X"/"Mouse Y"), opens the scope with
// the zoom input ("Fire2") and fires with "Fire1". It never writes the view angles or the
// game's state; it only reads them, as a player reads the screen.
//
// Put it on an object that survives scene loads (install() does that) and it runs by
// itself every frame: each load of the mission scene is one mission, and the result of
// each is handed out once through takeOutcome(), after the pilot pressed the way on
// ("next" after a win, "retry" after a loss).
#include "FrameTimes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>

namespace rl {
class Camera;
class EnemyWaveSystem;
class GameObject;
class InGameGUI;
class Runtime;
class game_starter;
}  // namespace rl

namespace rl::app {

struct MissionOutcome {
  int level = 0;
  int mode = 0;  // 0 campaign, 1 team deathmatch
  bool won = false;
  int kills = 0;
  int head_shots = 0;
  int coins_paid = 0;  // what the result screen added to the saved coins
  double game_seconds = 0.0;  // from the mission scene's load to the result
  long long frames = 0;
  // What it cost on this machine, in wall-clock time: the whole mission, the scene's
  // load, the navigation mesh's bake, and the frames after the first (which holds the bake).
  double wall_s = 0.0;
  double load_ms = 0.0;
  double bake_ms = 0.0;
  double frame_ms_p50 = 0.0;
  double frame_ms_p99 = 0.0;
};

class MissionPilot : public Component {
 public:
  enum class Phase {
    Idle,      // not in a mission scene
    Starting,  // the start panel is up
    Playing,   // the cut scene, then the fight
    Result,    // the mission ended; waiting for the result panel and its buttons
    Done,      // the outcome is out; nothing more to do in this load of the scene
  };

  // Aim for the head when it is in sight with something behind it to catch a round the
  // spread carries past (one round kills and pays the head-shot bonus); otherwise, or
  // when false, for the chest.
  bool preferHead = true;
  // A mission that runs longer than this (game seconds) is reported lost, so a caller
  // waiting for outcomes never waits forever.
  double timeLimitSeconds = 15.0 * 60.0;
  // Real seconds the result panel may take to come, and then to offer its way on, before
  // the pilot reports the outcome without pressing anything.
  double buttonPatienceSeconds = 30.0;

  // A pilot on its own object that outlives scene loads.
  static MissionPilot& install(Runtime& runtime);

  // The outcome of the mission that finished last, once; empty while none is waiting.
  std::optional<MissionOutcome> takeOutcome();
  bool hasOutcome() const { return outcome_.has_value(); }
  Phase phase() const { return phase_; }
  // The interface button the pilot tapped last ("" before the first).
  const std::string& lastButton() const { return lastButton_; }
  // Presses of the fire input over this mission.
  int shotsFired() const { return shots_; }
  // Missions finished (outcomes produced) since the pilot was made.
  int missionsFinished() const { return finished_; }

  void Update() override;
  void OnDisable() override;

 private:
  void beginMission();
  // Takes the mission's counters as they are now (once per mission).
  void record(bool won);
  // Hands the recorded outcome out and stops acting until the next load.
  void finish(bool won, const char* why);
  void play();
  void waitForResult();
  // Lets go of every input: the view stops turning, fire and zoom come up.
  void releaseInputs();

  // Where to put the crosshair on a soldier: a part in sight, and whether something lies
  // behind it to stop a round that scatters past.
  struct AimPoint {
    Vec3 point{0.0f};
    bool backed = false;
  };
  // 2 in sight with a backstop, 1 in sight against the sky, 0 out of sight.
  static int rankOf(const std::optional<AimPoint>& aim);
  struct Choice {
    GameObject* soldier = nullptr;
    int rank = 0;
  };
  // The live soldier to shoot next (never `skip`): the best rank, then the least turn.
  Choice chooseTarget(const Vec3& eye, const Vec3& viewDir, float reach,
                      const GameObject* skip) const;
  // The head or the chest (by preferHead), backed ones first; empty when neither is seen.
  std::optional<AimPoint> aimPoint(GameObject& soldier, const Vec3& eye, float reach) const;
  // The live enemy whose body is under the crosshair, or null.
  GameObject* enemyUnderCrosshair(const Camera& camera) const;
  bool isLiveEnemy(const GameObject* soldier) const;
  // In the assault and at the gun post the pilot walks toward a soldier out of sight.
  bool walkingAllowed() const;
  // Taps a visible, interactable button of that name that nothing covers (of several,
  // the `which`-th, counting round). True on a tap.
  bool tapButton(const std::string& name, int which = 0);
  // True when a button of that name is shown (whether or not something covers it).
  bool buttonShown(const std::string& name) const;

  double realNow() const;

  Phase phase_ = Phase::Idle;
  int sceneId_ = -1;
  int level_ = 0, mode_ = 0;
  double startTime_ = 0.0;
  long long startFrame_ = 0;
  FrameTimes::Clock::time_point wallStart_{};
  double loadMs_ = 0.0;
  FrameTimes frameTimes_;
  std::optional<MissionOutcome> pending_;   // recorded, waiting for the press
  std::optional<MissionOutcome> outcome_;   // handed out by takeOutcome
  std::string lastButton_;
  int shots_ = 0;
  int finished_ = 0;

  Ref<game_starter> starter_;
  Ref<InGameGUI> gui_;
  Ref<EnemyWaveSystem> waves_;

  // The mission's med-kit tutorial, found once (again only when objects were added), for
  // the look every frame takes at whether it is showing.
  Ref<GameObject> medKitTutorial_;
  uint64_t medKitSearchedAt_ = ~uint64_t{0};
  GameObject* medKitTutorial();

  Ref<GameObject> target_;
  double targetSince_ = 0.0;
  double blockedSince_ = -1.0;
  Ref<GameObject> skipped_;  // the soldier last given up on
  double skippedUntil_ = -1e9;
  double lastTry_ = -1e9;
  double lastLookAround_ = -1e9;
  double lastSwitch_ = -1e9;
  int switchTries_ = 0;    // real time of the last look for a button
  double lastZoomPress_ = -1e9;
  double lastShot_ = -1e9;
  double resultSince_ = -1.0;    // real time the mission ended
  double resultShownAt_ = -1.0;  // real time its result panel showed
  int zoomHeldFrames_ = 0;
  int fireHeldFrames_ = 0;
  int onTargetFrames_ = 0;
};

}  // namespace rl::app
