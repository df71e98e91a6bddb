/*
 * Remembers the first value of the game's listed class statics and writes them all back on
 * request, so one test's play doesn't leak into the next. Each static is registered once in a long
 * chain, which stores a small restoring function for it. The chain runs during program start,
 * through a namespace-level reference that forces the first call. After that a reset only replays
 * the stored functions, as often as wanted. A static that is not in the chain keeps whatever the
 * last test left in it.
 */
#include "GameStatics.h"

#include "combat/Bullet.h"
#include "ads/AdManager.h"
#include "ads/Custom_Interstitial.h"
#include "ads/Get_Data_From_Server.h"
#include "ads/read_date.h"
#include "common/CampaignSettings.h"
#include "common/GameManager1.h"
#include "common/Language_Changer_Manager.h"
#include "common/links.h"
#include "common/MissionStatics.h"
#include "enemies/MissileMovement.h"
#include "hud/FlameThrougher.h"
#include "hud/InGameGUI.h"
#include "level/game_starter.h"
#include "meta/main_menu_1.h"
#include "meta/mission_sel_locking.h"
#include "meta/preloadingscene.h"
#include "meta/rate_us_panel.h"
#include "meta/weapon_selection.h"

#include <functional>
#include <vector>

namespace rl::test {
namespace {

// Each static with the value it had when the test program started: the statics are
// constant-initialised, so they hold their first values before any code runs.
class StartValues {
 public:
  // Copies the value as it is at the moment of the call, so it must run before anything changes
  // the static. The parameter is a reference to the static itself, which lives as long as the
  // program, so the stored function may go on using it after this returns. T must be copyable and
  // assignable. For a pointer only the pointer is kept, not the state of what it points to.
  template <class T>
  StartValues& keep(T& where) {
    // The saved copy is assigned from and not moved out, so it survives each restore. A flag that
    // was false at start and is set by a test becomes false again, and the same happens after the
    // next test.
    restore_.push_back([&where, value = where] { where = value; });
    return *this;
  }
  // Writes the values back in the order they were listed. Each entry assigns only its own static,
  // so a new entry may stand anywhere in the chain.
  void restore() const {
    for (const auto& r : restore_) r();
  }

 private:
  // The statics have many different types; wrapping each assignment as a function without
  // arguments lets one list hold them all.
  std::vector<std::function<void()>> restore_;
};

// The local static is filled on the first call only, and later calls return the same object. That
// first call therefore decides which values count as the start values.
const StartValues& startValues() {
  // Every keep returns the object it was called on, so the chain fills one temporary, which is
  // then copied into the static. The copied functions stay valid because they refer to the game's
  // statics and not to the temporary.
  static const StartValues values = StartValues()
                                        .keep(CampaignSettings::commandLineMixed)
                                        .keep(CampaignSettings::classicWaves)
                                        .keep(CampaignSettings::shippedDefault_)
                                        .keep(MissionStatics::EnemiesTdm)
                                        .keep(MissionStatics::SoldiersKilledByPlayerTDM)
                                        .keep(MissionStatics::ModeNum)
                                        .keep(MissionStatics::weapon_upgrade_no)
                                        .keep(MissionStatics::level_no)
                                        .keep(MissionStatics::ChapterNum)
                                        .keep(MissionStatics::MapNum)
                                        .keep(MissionStatics::heli_destroyed)
                                        .keep(MissionStatics::humvee_destroyed)
                                        .keep(MissionStatics::soldier_killed)
                                        .keep(MissionStatics::player_killed)
                                        .keep(MissionStatics::head_shot_count)
                                        .keep(MissionStatics::game_end_bool)
                                        .keep(MissionStatics::SensitivityNew)
                                        .keep(MissionStatics::PlayerSpeed)
                                        .keep(MissionStatics::Golden_bullet)
                                        .keep(GameManager1::isMusicMute)
                                        .keep(GameManager1::isSoundMute)
                                        .keep(GameManager1::music_volume)
                                        .keep(GameManager1::sound_volume)
                                        .keep(GameManager1::PLayerSen)
                                        .keep(GameManager1::make_weapon_selection)
                                        .keep(Get_Data_From_Server::inst_random_no)
                                        .keep(Get_Data_From_Server::inst_counter)
                                        .keep(Get_Data_From_Server::native_counter)
                                        .keep(read_date::MyAdSettingValue)
                                        .keep(AdManager::IsBannerOnScreen)
                                        .keep(AdManager::internetReachable)
                                        .keep(AdManager::On_Show_Custom_Interstitial)
                                        .keep(AdManager::On_Show_Custom_Banner)
                                        .keep(AdManager::On_Hide_Custom_Banner)
                                        .keep(Custom_Interstitial::custom_ins_started)
                                        .keep(Bullet::is_golden_bullet)
                                        .keep(MissileMovement::Once)
                                        .keep(InGameGUI::rate_us_iterator)
                                        .keep(InGameGUI::ads_counter)
                                        .keep(InGameGUI::agent_arrive_or_not)
                                        .keep(InGameGUI::IsGiftShown)
                                        .keep(StarterStatics::heli_work_started)
                                        .keep(FlameThrougher::instance)
                                        .keep(main_menu_1::IsCameDirect)
                                        .keep(main_menu_1::reopenArsenalModule)
                                        .keep(mission_sel_locking::levels_in_mission)
                                        .keep(preloadingscene::developmentBuild)
                                        .keep(preloadingscene::ignore_country)
                                        .keep(weapon_selection::is_weapon_selection)
                                        .keep(Language_Changer_Manager::instance)
                                        .keep(Language_Changer_Manager::objCreated)
                                        .keep(Language_Changer_Manager::developmentBuild)
                                        .keep(links::rate_us_link)
                                        .keep(links::more_games_link)
                                        .keep(links::more_games_link1)
                                        .keep(links::privacy_link)
                                        .keep(links::fb_link)
                                        .keep(links::loaded_)
                                        .keep(rate_us_panel::is_rate_us);
  return values;
}

// Taken while the program starts, before any test has changed a value.
const StartValues& kTakenAtStart = startValues();

}  // namespace

// Goes through the function and not the reference above, so the list exists even if this is called
// from another file's start-up code. MissionFixture calls it first in SetUp, before the launch
// defaults run, and last in TearDown. Calling it twice in a row is harmless, since the second call
// assigns the same values again.
void resetGameStatics() { startValues().restore(); }

}  // namespace rl::test
