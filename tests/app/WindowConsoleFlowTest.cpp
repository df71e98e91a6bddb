// A console script plays a whole flow in a real window, as a tester at the drop-down
// would: the menu to level 3, the player killed, the replay and the respawn, the win by
// an air strike, on to the next level, with a screenshot at every step.
#include "RgbPicture.h"
#include "RuntimeFixture.h"
#include "WindowSessionFixture.h"
#include "WindowTestSupport.h"

#include "common/GameManager1.h"
#include "console/Console.h"
#include "console/ConsoleView.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <fstream>
#include <functional>

namespace rl::test {
namespace {

// Exercises the console by three routes: a script file that runs until its quit, single lines
// submitted between frames, and raw SDL key and text events typed into the drop-down. Each test
// queues its input, steps frames so that it can take effect, then reads the outcome from the
// console's history, the live scene objects, the preferences and saved pictures. The flow below
// depends on its order: each waitfor holds the script until the button that the next tap needs is
// there, and {dir} stands for the screenshot folder until the test fills it in.
constexpr const char* kFlow =
    "timescale 4\n"
    "waitfor AgreeButton\n"
    "tap AgreeButton\n"
    "prefs set levels_unlocked int 3\n"
    "waitfor OkButton\n"
    "tap OkButton\n"
    "waitfor PlayButton\n"
    "tap PlayButton\n"
    "waitfor Slot3Open\n"
    "screenshot {dir}/1-levels.png\n"
    "tap Slot3Open\n"
    "waitfor TapToStart\n"
    "tap TapToStart\n"
    "waitframes 2\n"
    "timescale 4\n"
    "# a shot, and a while for the soldiers to come\n"
    "wait 1\n"
    "press Fire1\n"
    "waitframes 3\n"
    "release Fire1\n"
    "wait 5\n"
    "screenshot {dir}/2-mission.png\n"
    "kill\n"
    "waitframes 8\n"
    "screenshot {dir}/3-replay.png\n"
    "timescale 4\n"
    "waitfor AirStrikeButton\n"
    "wait 0.5\n"
    "screenshot {dir}/4-respawned.png\n"
    "tap AirStrikeButton\n"
    "# the result brings the promotion interstitial; the player closes it\n"
    "waitfor AdCloseButton 20\n"
    "tap AdCloseButton\n"
    "waitfor NoButton 20\n"
    "screenshot {dir}/5-won.png\n"
    "tap NoButton\n"
    "waitfor NextButton\n"
    "tap NextButton\n"
    "waitfor PlayNextButton\n"
    "tap PlayNextButton\n"
    "waitfor TapToStart\n"
    "wait 1\n"
    "screenshot {dir}/6-next.png\n"
    "quit\n";

// The spread is taken over the bytes of all three channels together. A black frame gives 0 - 0 = 0
// and fails, while one with bytes from 10 to 200 gives 190 and passes.
bool pictureWithContent(const std::filesystem::path& png) {
  const RgbPicture picture = loadRgbPicture(png);
  // Must come before the search: on an empty range minmax_element returns the end iterator, which
  // can't be dereferenced.
  if (picture.empty()) return false;
  const auto [lo, hi] = std::minmax_element(picture.rgb.begin(), picture.rgb.end());
  return *hi - *lo > 60;
}

TEST(WindowConsoleFlowTest, AScriptPlaysMenuLevelKillReplayRespawnWinAndNext) {
  // The level state is static and outlives a session, so values left by an earlier test in this
  // process would leak into this one.
  GameManager::resetStatics();
  GameManager1::make_weapon_selection = false;
  TempDir save, shots;
  std::string flow = kFlow;
  // Replaces one {dir} per pass, 5 being its length, and searches again from the start until none
  // is left.
  for (std::size_t at; (at = flow.find("{dir}")) != std::string::npos;) flow.replace(at, 5, shots.path().string());
  const auto script = shots.path() / "flow.txt";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the session opens it.
  std::ofstream(script) << flow;

  auto options = windowTestOptions("", save.path(), 3);
  options.width = 480;
  options.height = 270;
  options.exec = script;
  std::unique_ptr<app::WindowedSession> session;
  RL_OPEN_WINDOW_OR_SKIP(session, options);
  Runtime& rt = session->runtime();

  bool sawReplay = false, sawDead = false, sawBackAfterDeath = false, engaged = false, engagedAtDeath = false;
  int levelAtEnd = 0, livesBefore = -1, livesAfter = -1;
  // The loop normally ends when stepFrame returns false after the script's quit. The frame limit
  // keeps a waitfor that is never met from hanging the test.
  for (int frame = 0; frame < 20000 && session->stepFrame(); ++frame) {
    // The states watched here come and go while the script runs, so they are noted frame by frame.
    // The objects are looked up afresh each time because scene changes replace them.
    if (auto* gm = rt.findObjectOfType<GameManager>(); gm && gm->AllowMoveDeathCam) sawReplay = true;
    if (auto* body = rt.findObjectOfType<PlayerBody>()) {
      // Runs on the first dead frame only. `engaged` is refreshed further down, so here it still
      // holds the value from the frame before, when the player was last seen alive.
      if (body->isDead() && !sawDead) sawDead = true, engagedAtDeath = engaged, livesAfter = body->lives;
      else if (!body->isDead() && sawDead) sawBackAfterDeath = true;
      // Follows the count until the death is seen, then stays put: with 3 lives on the last living
      // frame and 2 on the first dead one, the check below compares 2 with 3 - 1.
      if (!sawDead) livesBefore = body->lives;
    }
    if (auto* waves = rt.findObjectOfType<EnemyWaveSystem>()) engaged = !waves->GiveAttackingEnemies().empty();
    levelAtEnd = GameManager::level_no;
  }
  app::Console* console = app::Console::find(rt);
  ASSERT_NE(console, nullptr);
  const auto& history = console->history();
  // Matches a whole history line exactly, so a change in the console's wording breaks these
  // checks.
  auto said = [&](const std::string& line) { return std::find(history.begin(), history.end(), line) != history.end(); };
  std::string all;
  for (const auto& l : history) all += l + "\n";
  // Tells a script that reached its last line from a loop that ran out of frames; the joined
  // history shows where it stopped.
  EXPECT_TRUE(console->quitRequested()) << all;
  for (const char* step : {"tapped AgreeButton", "tapped OkButton", "tapped PlayButton", "tapped Slot3Open",
                           "tapped TapToStart", "the player is down", "tapped AirStrikeButton", "tapped AdCloseButton",
                           "tapped NextButton",
                           "tapped PlayNextButton"})
    EXPECT_TRUE(said(step)) << step << "\n" << all;
  // The replay flies to a soldier who had the player in his sights; with nobody engaged
  // the game brings the player back at once (the replay's own flight is tested apart).
  if (engagedAtDeath) EXPECT_TRUE(sawReplay) << "the replay flew to the soldier";
  EXPECT_TRUE(sawDead);
  EXPECT_EQ(livesAfter, livesBefore - 1) << "a life went";
  EXPECT_TRUE(sawBackAfterDeath) << "the player came back";
  // The script itself set this to 3, so a 4 can only have been written afterwards.
  EXPECT_EQ(prefs().getInt("levels_unlocked"), 4) << "level 3 was won";
  EXPECT_EQ(rt.activeSceneName(), "1");
  EXPECT_EQ(levelAtEnd, 4) << "and the next level is being played";
  for (const char* shot : {"1-levels.png", "2-mission.png", "3-replay.png", "4-respawned.png", "5-won.png", "6-next.png"}) {
    EXPECT_TRUE(said("saved " + (shots.path() / shot).string())) << shot << "\n" << all;
    EXPECT_TRUE(pictureWithContent(shots.path() / shot)) << shot;
  }
  if (const char* keep = std::getenv("RIDGELINE_KEEP_SHOTS")) {
    // Copy errors go into ec, so keeping the pictures for a look doesn't decide whether the test
    // passes. The whole folder is copied, flow.txt included.
    std::error_code ec;
    std::filesystem::create_directories(keep, ec);
    for (const auto& entry : std::filesystem::directory_iterator(shots.path(), ec))
      std::filesystem::copy_file(entry.path(), std::filesystem::path(keep) / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
  }
  GameManager::resetStatics();
}

// `look DX DY` on the mission turns the view once, as a motion of the mouse by that many
// pixels turns it, and lets go: the view stays where it was turned to, and shows the field.
class WindowConsoleLookTest : public WindowSessionFixture<> {
 protected:
  void SetUp() override {
    WindowSessionFixture::SetUp();
    // Stored before the session opens, so that the mission starts from a save which has already
    // seen the cut scene.
    PreferenceStore::open(dir_.path() / "prefs.sqlite")->setInt("CutScenePlayed", 1);
    GameManager::level_no = 1;
    auto options = windowTestOptions("1", dir_.path(), 5);
    options.width = 480;
    options.height = 270;
    RL_OPEN_WINDOW_OR_SKIP(session_, options);
  }
};

TEST_F(WindowConsoleLookTest, LookTurnsTheMissionViewOnceAsTheMouseWould) {
  app::Console* console = app::Console::find(rt());
  ASSERT_NE(console, nullptr);
  frames(5);
  console->submit("tap TapToStart");
  frames(60);
  LookControl* look = rt().findObjectOfType<LookControl>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(look->isActiveAndEnabled()) << "the mission did not start";
  // Mouse motion turns the view only while the pointer is captured; without this the mouse half of
  // each comparison would measure nothing.
  ASSERT_TRUE(rt().system<InputSystem>().pointerCaptured());
  struct Turn {
    float yaw, pitch;
  };
  // Measures the change in yaw and pitch two frames after the move, then again 30 frames later. A
  // look that was still being applied would keep adding to the angles and break the second
  // comparison. Only EXPECT fits here, since ASSERT can't return from a lambda that gives back a
  // value.
  auto turnOf = [&](const std::function<void()>& move) {
    const float yaw = look->yaw, pitch = look->pitch;
    move();
    frames(2);
    const Turn once{look->yaw - yaw, look->pitch - pitch};
    frames(30);
    EXPECT_NEAR(look->yaw - yaw, once.yaw, 1e-4f) << "the look was held";
    EXPECT_NEAR(look->pitch - pitch, once.pitch, 1e-4f) << "the look was held";
    return once;
  };
  // Sideways only, both axes with opposite signs, and upwards only, so a swapped or flipped axis
  // shows.
  const struct {
    int dx, dy;
  } cases[] = {{120, 0}, {-40, 30}, {0, -60}};
  for (const auto& c : cases) {
    const std::string line = "look " + std::to_string(c.dx) + " " + std::to_string(c.dy);
    SCOPED_TRACE(line);
    const Turn byMouse = turnOf([&] { pushRelativeMotion(*session_, c.dx, c.dy); });
    // Starts from wherever the mouse turn left the view, which is why differences are compared and
    // not absolute angles.
    const Turn byConsole = turnOf([&] { console->submit(line); });
    EXPECT_NEAR(byConsole.yaw, byMouse.yaw, 1e-3f);
    EXPECT_NEAR(byConsole.pitch, byMouse.pitch, 1e-3f);
    // Two turns of zero would agree with each other, so the view must also have moved by more than
    // a degree in all.
    EXPECT_GT(std::fabs(byConsole.yaw) + std::fabs(byConsole.pitch), 1.0f) << "the view did not turn";
    EXPECT_EQ(byConsole.pitch > 0.0f, c.dy > 0) << "down the screen looks down";
  }
  // Two looks in one frame add up, as two motions of the mouse would.
  const Turn twice = turnOf([&] {
    console->submit("look 50 0");
    console->submit("look 30 0");
  });
  const Turn once = turnOf([&] { console->submit("look 80 0"); });
  EXPECT_NEAR(twice.yaw, once.yaw, 1e-3f);
  const auto& h = console->history();
  EXPECT_NE(std::find(h.begin(), h.end(), "looked 80 0"), h.end());

  const auto shot = dir_.path() / "looked.png";
  console->submit("screenshot " + shot.string());
  // The picture is written while frames run, so they must pass before it is read back.
  frames(2);
  EXPECT_TRUE(pictureWithContent(shot)) << "the view went black";
  if (const char* keep = std::getenv("RIDGELINE_KEEP_SHOTS")) {
    std::error_code ec;
    std::filesystem::create_directories(keep, ec);
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / "console-look.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
}

// The drop-down: the key left of 1 opens it, what is typed goes to it and not to the
// game, Enter runs the line.
TEST(WindowConsoleFlowTest, TheKeyLeftOfOneOpensTheDropDownAndEnterRunsTheLine) {
  TempDir save;
  auto options = windowTestOptions("showcase", save.path(), 1);
  options.width = 480;
  options.height = 270;
  std::unique_ptr<app::WindowedSession> session;
  RL_OPEN_WINDOW_OR_SKIP(session, options);
  Runtime& rt = session->runtime();
  app::Console* console = app::Console::find(rt);
  ASSERT_NE(console, nullptr);
  auto* view = console->getComponent<app::ConsoleView>();
  ASSERT_NE(view, nullptr);
  // Zeroed first so that no field holds garbage, then addressed to this window by its ID.
  auto key = [&](SDL_Scancode code, SDL_Keycode sym, bool down) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(session->window().sdlWindow());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    pushEvent(e);
  };
  // SDL reports typed characters apart from key presses, so a keystroke that writes something
  // needs both kinds of event.
  auto text = [&](const char* typed) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(session->window().sdlWindow());
    SDL_strlcpy(e.text.text, typed, sizeof(e.text.text));
    pushEvent(e);
  };
  session->stepFrame();
  key(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, true);
  // A real keyboard sends this character along with the key press. The line checked below has no
  // backquote, so the opening stroke must not end up in it.
  text("`");
  key(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, false);
  session->stepFrame();
  ASSERT_TRUE(view->open());
  // No release is ever sent, so T would still count as held at the check below if the game had
  // received it.
  key(SDL_SCANCODE_T, SDLK_t, true);  // a key the game would hear, were the console shut
  // A deliberate typo: "timx" loses its x to the backspace and becomes "tim", and the next loop
  // completes "timescale 0.5". All of it is queued for one frame, so keys and text must be handled
  // in the order they came.
  for (const char* c : {"t", "i", "m", "x"}) text(c);
  key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true);
  for (const char* c : {"e", "s", "c", "a", "l", "e", " ", "0", ".", "5"}) text(c);
  session->stepFrame();
  EXPECT_EQ(view->line(), "timescale 0.5");
  key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
  session->stepFrame();
  session->stepFrame();
  EXPECT_FLOAT_EQ(rt.time().timeScale(), 0.5f);
  EXPECT_EQ(view->line(), "");
  const auto& h = console->history();
  // The entered line is echoed into the history behind "> ", apart from whatever the command
  // itself reports.
  EXPECT_NE(std::find(h.begin(), h.end(), "> timescale 0.5"), h.end());
  // The game heard none of it: no key is held on its side.
  EXPECT_FALSE(rt.system<InputSystem>().isKeyHeld(Key::T));
  key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
  session->stepFrame();
  EXPECT_FALSE(view->open());
}

}  // namespace
}  // namespace rl::test
