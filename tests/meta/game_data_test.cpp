/*
 * Checks that the selected weapon of each module is kept in the store under that module's own
 * keys. Reading a selection that was never made writes the default of 1, while equipping writes
 * both a selection key and a carry key. Module values outside the known ones must leave the store
 * as it was.
 */
#include "RuntimeFixture.h"

#include "meta/game_data.h"

namespace rl::test {
namespace {

using GameDataTest = RuntimeFixture;

TEST_F(GameDataTest, FirstAskWritesOneForThatModuleOnly) {
  auto& data = game_data::instance();
  EXPECT_EQ(data.get_ist_weapon_no(WeaponTypes::Sniper), 1);
  // The fallback of -1 differs from the expected 1, so this passes only if the key was really
  // written.
  EXPECT_EQ(store().getInt("Second_weapon_sel_1", -1), 1);
  EXPECT_FALSE(store().has("weapon_sel_1"));
  // An unknown module still gets the answer 1, but no key is created for it.
  EXPECT_EQ(data.get_ist_weapon_no(static_cast<WeaponTypes>(7)), 1);
  EXPECT_EQ(store().entries().size(), 1u) << "an unknown module touches nothing";
}

TEST_F(GameDataTest, EquipWritesSelectionAndCarryKeys) {
  struct Case {
    WeaponTypes module;
    int weapon;
    const char* selection;
    const char* carry;
  };
  for (const Case& c : {Case{WeaponTypes::Assault, 2, "weapon_sel_1", "MyWeapon"},
                        Case{WeaponTypes::Sniper, 5, "Second_weapon_sel_1", "Second_MyWeapon"},
                        Case{WeaponTypes::Gunner, 9, "Gunner_weapon_sel_1", "Gunner_MyWeapon"}}) {
    game_data::instance().set_ist_weapon_no(c.weapon, c.module);
    EXPECT_EQ(store().getInt(c.selection), c.weapon) << c.selection;
    EXPECT_EQ(store().getInt(c.carry), c.weapon) << c.carry;
    EXPECT_EQ(game_data::instance().get_ist_weapon_no(c.module), c.weapon);
  }
  // The number of entries is compared because a stray write could go under a key this test does
  // not know.
  std::size_t before = store().entries().size();
  game_data::instance().set_ist_weapon_no(5, static_cast<WeaponTypes>(3));
  game_data::instance().set_ist_weapon_no(5, static_cast<WeaponTypes>(-1));
  EXPECT_EQ(store().entries().size(), before);
}

}  // namespace
}  // namespace rl::test
