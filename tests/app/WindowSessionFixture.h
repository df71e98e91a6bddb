#pragma once
// A game window for one test: its save in a fresh folder, the game's statics at their
// values at program start before and after the test, and, once the window is closed, an
// in-memory save again for the tests that follow in the program (not our temporary file).
// The mission's pieces are reached by what they are.
#include "GameStatics.h"
#include "RuntimeFixture.h"
#include "WindowTestSupport.h"

#include "level/game_starter.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/prefs/PreferenceStore.h"

#include <functional>
#include <memory>

namespace rl::test {

template <class TestBase = ::testing::Test>
class WindowSessionFixture : public TestBase {
 protected:
  void SetUp() override { resetGameStatics(); }
  void TearDown() override {
    session_.reset();
    resetGameStatics();
    PreferenceStore::setCurrent(PreferenceStore::inMemory());
  }

  // Steps `n` frames; a window that closes fails the test.
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(session_->stepFrame()) << "the window closed";
  }
  // Steps until `condition` holds, at most `limit` frames; false when it never did.
  bool until(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      if (!session_->stepFrame()) return false;
    }
    return condition();
  }
  Runtime& rt() { return session_->runtime(); }
  game_starter& starter() {
    Runtime& runtime = session_->runtime();
    return *runtime.findObjectOfType<game_starter>();
  }
  PlayerBody& body() {
    GameObject& player = *starter().Player;
    return *player.getComponent<PlayerBody>();
  }
  LookControl& look() {
    GameObject& player = *starter().Player;
    return *player.getComponent<LookControl>();
  }

  TempDir dir_;
  std::unique_ptr<app::WindowedSession> session_;
};

}  // namespace rl::test
