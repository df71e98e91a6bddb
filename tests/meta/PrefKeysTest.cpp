/*
 * Pins the exact text of preference keys assembled at run time, and keeps a handful of the game's
 * fixed keys distinct from two names the kit uses.
 */
#include "common/PrefKeys.h"

#include <gtest/gtest.h>

namespace rl::test {
namespace {

namespace K = PrefKeys;

// Run-time keys must match what earlier versions of the game stored, byte for byte.
TEST(PrefKeysTest, RunTimeKeysJoinTextAndPlainDecimals) {
  struct Case {
    std::string built;
    const char* expected;
  };
  // The patterns are not uniform: the number may lead ("20weapon"), follow directly ("Chap5") or
  // sit in the middle, and the scope suffix joins without an underscore. A changed separator would
  // look up a different key and miss the stored value.
  for (const Case& c : {
           Case{K::weapons_unlocked(3), "weapons_unlocked_3"},
           Case{K::weapon_stat(12, K::kStatDamage), "weapon_12_damage"},
           Case{K::weapon_stat_scope(4, K::kStatStability), "weapon_4_stabilityscope"},
           Case{K::secondary_weapon_stat(2, K::kStatClipSize), "Secondary_weapon_2_clipsize"},
           Case{K::gunner_weapon_stat(1, K::kStatDamage), "Gunner_weapon_1_damage"},
           Case{K::weapon_skin(9), "weapon_9_skin"},
           Case{K::skin_num(10, 1), "10_SkinNum1"},
           Case{K::level_gift_weapon(20), "20weapon"},
           Case{K::ChapterUnlock(0), "ChapterUnlock0"},
           Case{K::Chap(5), "Chap5"},
           Case{K::level_fail_count(1), "level_no_1_fail_count"},
       })
    EXPECT_EQ(c.built, c.expected);
}

TEST(PrefKeysTest, NoGameKeyTakesTheKitsNames) {
  // EXPECT_STRNE compares the characters; comparing the pointers would pass even for equal names.
  for (const char* key : {K::levels_unlocked.name, K::total_coins.name, K::RunningLevel.name, K::MyWeapon.name,
                          K::PlayerSen.name, K::sen_value.name})
    for (const char* kit : {K::kKitPlayerLives, K::kKitGameType}) EXPECT_STRNE(key, kit);
}

}  // namespace
}  // namespace rl::test
