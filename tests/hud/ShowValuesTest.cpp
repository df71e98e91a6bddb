/*
 * Checks that a HUD number follows the saved game. One test writes three star strings to the store
 * and asks for their sum directly; the other builds show_values objects beside a Text and compares
 * what they display with what was saved. The store has to be filled before the objects are made,
 * because they draw from it in their first frame. A later change in the store leaves the old text
 * standing until the object is sent msg::hud::show or is activated again.
 */
#include "RuntimeFixture.h"

#include "hud/show_values.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace rl::test {
namespace {

// 31 characters: a skipped first one, then the thirty level slots.
std::string stars(const std::string& slots, char first = '0') { return first + slots; }

class ShowValuesTest : public RuntimeFixture {
 protected:
  // The type is set before the frame runs, so the first draw already uses it; a frame run earlier
  // would draw for the default type.
  show_values& make(int type) {
    GameObject& o = rt().createObject("Value");
    o.addComponent<Text>();
    show_values& v = o.addComponent<show_values>();
    v.type = type;
    frames(1);
    return v;
  }
  // A component that found no Text gives a readable mismatch here instead of a null dereference.
  std::string shown(show_values& v) { return v.text ? v.text->text : "<no text>"; }
};

TEST_F(ShowValuesTest, TheStarTotalAddsTheThirtySlotsOfTheThreeStrings) {
  struct Case {
    const char* what;
    std::string one, two, three;
    int total;
  };
  const std::string threes = stars(std::string(30, '3'));
  const std::string zeros = stars(std::string(30, '0'));
  // Worked rows: "123" in the first string and a last slot of 3 in the second give 1 + 2 + 3 + 3 =
  // 9; "0222" skips the 0 and gives 2 + 2 + 2 = 6.
  const Case cases[] = {
      {"thirty threes in one string", threes, zeros, zeros, 90},
      {"all three strings count", threes, threes, threes, 270},
      {"the first character is not a slot", stars(std::string(30, '0'), '9'), zeros, zeros, 0},
      {"a character past the thirtieth slot is not counted", zeros + "7", zeros, zeros, 0},
      {"a non-digit counts minus one", stars(std::string(29, '0') + "x"), zeros, zeros, -1},
      {"mixed levels", stars("123" + std::string(27, '0')), stars(std::string(29, '0') + "3"), zeros, 9},
      {"a short string counts the slots it has", "0222", "", zeros, 6},
      {"nothing saved", "", "", "", 0},
  };
  for (const Case& c : cases) {
    // An empty string in a row stands for a key that was never saved, so the key is deleted; that
    // also clears what the row before left there.
    auto put = [&](const char* key, const std::string& v) {
      if (v.empty()) store().deleteKey(key);
      else store().setString(key, v);
    };
    put("stars_value1", c.one);
    put("stars_value2", c.two);
    put("stars_value3", c.three);
    EXPECT_EQ(show_values::starTotal(), c.total) << c.what;
  }
}

// What the text says follows the save each time it is shown or sent "show"; a type that
// is none of the four leaves the text alone.
TEST_F(ShowValuesTest, EachTypeShowsItsSavedNumberAndRedrawsOnShow) {
  store().setInt("total_coins", 1250);
  store().setInt("medic_pack_count", 4);
  store().setInt("air_strike_count", 2);
  store().setString("stars_value1", stars(std::string(30, '3')));
  // Thirty threes make 90, and 1 + 2 here brings the total to 93.
  store().setString("stars_value2", stars("12" + std::string(28, '0')));
  store().deleteKey("stars_value3");
  show_values& coins = make(show_values::kCoins);
  show_values& starsShown = make(show_values::kStars);
  show_values& kits = make(show_values::kMedKits);
  show_values& strikes = make(show_values::kAirStrikes);
  show_values& odd = make(7);
  odd.text->text = "untouched";
  EXPECT_EQ(shown(coins), "1250");
  EXPECT_EQ(shown(starsShown), "93");
  EXPECT_EQ(shown(kits), "4");
  EXPECT_EQ(shown(strikes), "2");

  store().setInt("total_coins", 30);
  store().setInt("medic_pack_count", 0);
  // The third string was absent until now; its single 5 lifts the stars from 93 to 98.
  store().setString("stars_value3", stars("5" + std::string(29, '0')));
  EXPECT_EQ(shown(coins), "1250") << "until it is asked again";
  for (show_values* v : {&coins, &starsShown, &kits, &strikes, &odd})
    v->gameObject().sendMessage(msg::hud::show);
  EXPECT_EQ(shown(coins), "30");
  EXPECT_EQ(shown(starsShown), "98");
  EXPECT_EQ(shown(kits), "0");
  EXPECT_EQ(shown(odd), "untouched");

  // Shown again after being hidden: the latest balance.
  store().setInt("total_coins", 31);
  coins.gameObject().setActive(false);
  coins.gameObject().setActive(true);
  EXPECT_EQ(shown(coins), "31");
}

}  // namespace
}  // namespace rl::test
