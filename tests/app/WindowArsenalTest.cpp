// The arsenal in a real window, by mouse: the three weapon screens, an upgrade bought
// half-way up a stat row, a skin page and a skin bought, the test range in that skin and
// through the scope; each frame saved for a look.
#include "WindowSessionFixture.h"

#include "common/GameManager1.h"
#include "level/GameManager.h"
#include "meta/weapon_selection.h"
#include "platform/prefs/PreferenceStore.h"

#include <functional>

namespace rl::test {
namespace {

class WindowArsenalTest : public WindowSessionFixture<> {
 protected:
  void SetUp() override {
    WindowSessionFixture::SetUp();
    {
      auto save = PreferenceStore::open(dir_.path() / "prefs.sqlite");
      save->setInt("language_selected", 1);
      save->setInt("PlayerConsent", 1);
      save->setInt("total_coins", 5000);
    }
    app::WindowedOptions options = windowTestOptions("main_menu", dir_.path(), 7);
    RL_OPEN_WINDOW_OR_SKIP(session_, options);
  }

  void step(int n) {
    for (int i = 0; i < n; ++i) session_->stepFrame();
  }
  bool click(const char* name) {
    for (int i = 0; i < 60 && !rt().find(name); ++i) session_->stepFrame();
    if (!clickButton(*session_, name)) return false;
    step(2);
    return true;
  }
  // Clicks the object of that name inside `root`.
  bool clickIn(GameObject& root, const std::string& name) {
    std::function<GameObject*(GameObject&)> find = [&](GameObject& o) -> GameObject* {
      if (o.name() == name && o.activeInHierarchy()) return &o;
      for (Transform* c : o.transform().children())
        if (GameObject* hit = find(c->gameObject())) return hit;
      return nullptr;
    };
    GameObject* target = find(root);
    if (!target) {
      ADD_FAILURE() << "no " << name << " under " << root.name();
      return false;
    }
    clickAt(*session_, windowPointOf(*session_, screenRectOf(*target).center()));
    step(2);
    return true;
  }
  void shot(const char* name) {
    step(1);
    session_->saveScreenshot(std::filesystem::path(RL_BINARY_DIR) / (std::string("arsenal_") + name + ".png"));
  }
  weapon_selection* screen(WeaponTypes module) {
    for (auto* s : rt().findObjectsOfType<weapon_selection>())
      if (s->MyWeaponType == module) return s;
    return nullptr;
  }
};

TEST_F(WindowArsenalTest, TheWeaponScreensUpgradesAndSkinsByMouse) {
  step(90);  // the camera's swing onto the valley
  ASSERT_TRUE(click("ArsenalButton"));
  step(40);
  ASSERT_NE(screen(WeaponTypes::Assault), nullptr);
  shot("assault");
  // The consumables' tabs beside the weapons: their packs, the weapon stage put away.
  ASSERT_TRUE(click("MedKitTab"));
  step(20);
  ASSERT_NE(rt().find("MedKitPage"), nullptr);
  EXPECT_EQ(rt().find("AssaultPage"), nullptr);
  shot("med_kits");
  ASSERT_TRUE(click("AirStrikeTab"));
  step(20);
  ASSERT_NE(rt().find("AirStrikePage"), nullptr);
  shot("air_strikes");
  ASSERT_TRUE(click("GunnerTab"));
  step(40);
  ASSERT_NE(screen(WeaponTypes::Gunner), nullptr);
  shot("gunner");
  ASSERT_TRUE(click("SniperTab"));
  step(40);
  weapon_selection* sniper = screen(WeaponTypes::Sniper);
  ASSERT_NE(sniper, nullptr);
  // The next card by the arrow, glided into the middle.
  ASSERT_TRUE(click("NextWeapon"));
  step(40);
  EXPECT_EQ(sniper->current_weapon, 2);
  shot("sniper");

  // Back to the first rifle, up two levels of its magazine.
  ASSERT_TRUE(click("PrevWeapon"));
  step(40);
  ASSERT_TRUE(clickIn(*sniper->guns[1], "UpgradeButton"));
  GameObject* page = rt().find("UpgradePage4");
  ASSERT_NE(page, nullptr);
  GameObject* row = nullptr;
  for (Transform* t = &page->transform(); t && !row;) {
    std::function<GameObject*(GameObject&)> find = [&](GameObject& o) -> GameObject* {
      if (o.name() == "Row_clipsize") return &o;
      for (Transform* c : o.transform().children())
        if (GameObject* hit = find(c->gameObject())) return hit;
      return nullptr;
    };
    row = find(*page);
    t = nullptr;
  }
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(clickIn(*row, "UpgradeButton"));
  ASSERT_TRUE(clickIn(*row, "UpgradeButton"));
  EXPECT_EQ(prefs().getInt("weapon_4_clipsize", 0), 3);
  step(20);
  shot("upgrade");
  ASSERT_TRUE(click("UpgradeBackButton"));
  step(10);

  ASSERT_TRUE(rt().find("Cards") != nullptr);
  ASSERT_TRUE(clickIn(*sniper->guns[1], "SkinsButton"));
  step(2);
  ASSERT_NE(rt().find("SkinScreen4"), nullptr) << "store " << (rt().find("WeaponStore") != nullptr) << " current " << sniper->current_weapon
      << " card1 at " << screenRectOf(*sniper->guns[1]).center().x;
  ASSERT_TRUE(click("SkinTab2"));
  step(50);
  shot("skins");
  // Bought, the skin goes on at once: on the turntable, in hand and under the scope.
  GameObject* page2 = rt().find("SkinPage2");
  ASSERT_NE(page2, nullptr);
  ASSERT_TRUE(clickIn(*page2, "BuySkinButton"));
  EXPECT_EQ(prefs().getInt("weapon_4_skin", 0), 2);
  step(30);
  shot("skin_applied");
  ASSERT_TRUE(click("SkinBackButton"));
  EXPECT_NE(rt().find("WeaponStore"), nullptr);

  // The test drive: the range, then the view through the scope at the far dummies.
  step(10);
  ASSERT_TRUE(clickIn(*sniper->guns[1], "TestDriveButton"));
  for (int i = 0; i < 600 && rt().activeSceneName() != "assult_scene"; ++i) session_->stepFrame();
  ASSERT_EQ(rt().activeSceneName(), "assult_scene");
  step(60);
  shot("range");
  ASSERT_TRUE(click("ZoomButton"));
  step(60);
  shot("range_scope");
  ASSERT_TRUE(click("BackButton"));
  for (int i = 0; i < 600 && rt().activeSceneName() != "main_menu"; ++i) session_->stepFrame();
  step(5);
  EXPECT_NE(rt().find("SniperPage"), nullptr) << "back in the arsenal";
}

}  // namespace
}  // namespace rl::test
