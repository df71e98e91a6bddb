/*
 * Covers how saved preferences get their first values and how later launches leave them alone.
 * writeFirstRunDefaults() fills the store in one go and copies volumes and sensitivity into
 * GameManager1's statics, while LazyDefaults creates a single key when it is first asked for. Both
 * follow the same rule, that a stored value wins over a default, with the first weapon's unlock as
 * the exception.
 */
#include "RuntimeFixture.h"

#include "common/GameManager1.h"
#include "meta/FirstRunDefaults.h"
#include "common/LazyDefaults.h"

#include <map>
#include <variant>

namespace rl::test {
namespace {

using Entries = std::map<std::string, PreferenceStore::Value>;

class SavedStateDefaultsTest : public RuntimeFixture {
 protected:
  SavedStateDefaultsTest() {
    // None of the defaults for these three is -1, so a static still at -1 afterwards shows that
    // the call did not write it.
    GameManager1::music_volume = GameManager1::sound_volume = GameManager1::PLayerSen = -1;
  }
};

TEST_F(SavedStateDefaultsTest, FreshInstallGetsExactlyTheFirstRunKeys) {
  writeFirstRunDefaults(10, false);
  const Entries expected = {
      {"level_no_1_fail_count", 1}, {"level_no_2_fail_count", 1}, {"level_no_3_fail_count", 1},
      {"level_no_4_fail_count", 1}, {"level_no_5_fail_count", 1}, {"weapons_unlocked_1", 1},
      {"Admob_ad_count", 1},        {"Vadnet_ad_count", 1},       {"Home_ad_count", 1},
      {"Reward_ad_count", 1},       {"level_start_count", 1},     {"consent", -1},
      {"which_country", std::string("")}, {"fake_loading_time_factor", 6.0f}, {"total_coins", 10},
      {"level_end_total_fps", 60.0f}, {"air_strike_count", 2},    {"medic_pack_count", 3},
      {"yes_no_rate_us", -1},       {"Sound", std::string("no")}, {"sound_value", 0.5f},
      {"Music", std::string("no")}, {"music_value", 0.5f},        {"grenade_count", 2},
      {"tut", 0},                   {"rate_us_pressed", 0},       {"sen_value", 1.0f},
  };
  // Comparing the whole map also catches an extra key, which single lookups would miss.
  EXPECT_EQ(store().entries(), expected);
  EXPECT_EQ(GameManager1::sound_volume, 0.5f);
  EXPECT_EQ(GameManager1::music_volume, 0.5f);
  EXPECT_EQ(GameManager1::PLayerSen, 1.0f);
}

TEST_F(SavedStateDefaultsTest, DirectRatingSwitchAndCoinsChooseTheirFirstValues) {
  // The first argument becomes the starting coins; the second makes yes_no_rate_us start at 1
  // instead of -1.
  writeFirstRunDefaults(99999, true);
  EXPECT_EQ(store().getInt("yes_no_rate_us"), 1);
  EXPECT_EQ(store().getInt("total_coins"), 99999);
}

TEST_F(SavedStateDefaultsTest, SecondLaunchOnlyRestoresTheFirstWeapon) {
  writeFirstRunDefaults(10, false);
  // These values all differ from the defaults, and several are zero, so a stored 0 must count as
  // present and not as missing.
  store().setInt("total_coins", 3);
  store().setInt("weapons_unlocked_1", 0);
  store().setInt("medic_pack_count", 0);
  store().setInt("yes_no_rate_us", 0);
  store().setString("Music", "yes");
  store().setFloat("music_value", 0.0f);
  store().setFloat("sen_value", 1.7f);
  store().setInt("level_no_2_fail_count", 4);
  Entries before = store().entries();
  GameManager1::music_volume = GameManager1::PLayerSen = -1;

  // Other arguments than on the first launch must make no difference: coins stay at 3 and
  // yes_no_rate_us at 0. Only weapons_unlocked_1 goes from 0 back to 1.
  writeFirstRunDefaults(99999, true);
  before["weapons_unlocked_1"] = 1;
  EXPECT_EQ(store().entries(), before);
  EXPECT_EQ(GameManager1::music_volume, -1) << "a stored volume is not reset to the default";
  EXPECT_EQ(GameManager1::PLayerSen, -1);
}

TEST_F(SavedStateDefaultsTest, VolumeSwitchIsWrittenOnlyWithItsAbsentVolume) {
  // The on/off string follows its volume key: a volume that exists keeps the switch absent.
  store().setFloat("sound_value", 0.8f);
  writeFirstRunDefaults(10, false);
  EXPECT_FALSE(store().has("Sound"));
  EXPECT_EQ(store().getFloat("sound_value"), 0.8f);
  // The two pairs are independent: an existing sound volume does not stop the music switch from
  // being written.
  EXPECT_EQ(store().getString("Music"), "no");
}

TEST_F(SavedStateDefaultsTest, LazyDefaultsCreateOnceAndKeepStoredValues) {
  EXPECT_EQ(LazyDefaults::weaponCardOwned(2), 0);
  EXPECT_EQ(LazyDefaults::weaponCardOwned(7), 1);
  store().setInt("weapons_unlocked_2", 1);  // bought
  EXPECT_EQ(LazyDefaults::weaponCardOwned(2), 1);

  EXPECT_EQ(LazyDefaults::skinOwned(5, 1), 1);
  EXPECT_EQ(LazyDefaults::skinOwned(5, 2), 0);
  EXPECT_TRUE(store().has("5_SkinNum1"));
  EXPECT_FALSE(store().has("5_SkinNum2")) << "only skin 1 is owned from the start";

  EXPECT_EQ(LazyDefaults::upgradeStatLevel(3, "damage", 2), 2);
  // The default of 1 is ignored because the call before it already stored 2.
  EXPECT_EQ(LazyDefaults::upgradeStatLevel(3, "damage", 1), 2);
  EXPECT_EQ(store().getInt("weapon_3_damage"), 2);

  // The HUD's own fallbacks only apply when the first-run values are missing.
  EXPECT_EQ(LazyDefaults::medicPackCount(), 1);
  store().setInt("air_strike_count", 2);
  EXPECT_EQ(LazyDefaults::airStrikeCount(), 2);
  EXPECT_EQ(LazyDefaults::shieldCount(), 0);
  // Reading a count of 0 still creates its key.
  EXPECT_TRUE(store().has("shield_count"));

  LazyDefaults::weaponRackDefaults();
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().getInt("MyWeapon", -1), 0);
  EXPECT_EQ(LazyDefaults::secondMyWeapon(), 4);
  EXPECT_EQ(LazyDefaults::gunnerMyWeapon(), 7);
  EXPECT_EQ(LazyDefaults::playerSen(), 0.5f);
}

TEST_F(SavedStateDefaultsTest, MuteFlagsFollowTheStoredSwitches) {
  // Both flags start out muted, so reading an empty store has to clear them actively.
  GameManager1::isMusicMute = GameManager1::isSoundMute = true;
  GameManager1::readMuteFlags();
  EXPECT_FALSE(GameManager1::isMusicMute) << "absent reads as on";
  EXPECT_FALSE(GameManager1::isSoundMute);
  store().setString("Music", "yes");
  GameManager1::readMuteFlags();
  EXPECT_TRUE(GameManager1::isMusicMute);
  EXPECT_FALSE(GameManager1::isSoundMute);
}

}  // namespace
}  // namespace rl::test
