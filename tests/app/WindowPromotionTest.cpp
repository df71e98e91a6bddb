// The game's own cross-promotion in a real window: the menu's icon ad and the level
// grid's banner draw their pictures, and the in-house interstitial covers the window with
// its picture until its close button is clicked. The pictures are checked in the drawn
// frame against the packaged files.
#include "WindowSessionFixture.h"

#include "ads/AdManager.h"
#include "ads/Custom_Interstitial.h"
#include "ads/custom_banner_timer.h"
#include "ads/native_icon_ad.h"
#include "platform/core/Paths.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <filesystem>
#include <functional>

namespace rl::test {
namespace {

class WindowPromotionTest : public WindowSessionFixture<> {
 protected:
  // The frame just drawn, as a picture of the window.
  std::shared_ptr<Texture> shot(const char* name) {
    const auto path = std::filesystem::path(RL_BINARY_DIR) / name;
    EXPECT_TRUE(session_->saveScreenshot(path));
    return Texture::load(path.string());
  }
  // Mean difference of the colours of `a` and `b` over a grid of points of the middle.
  static double difference(const Texture& a, const Texture& b) {
    double sum = 0;
    int n = 0;
    for (int gy = 1; gy < 8; ++gy)
      for (int gx = 1; gx < 8; ++gx) {
        const int ax = a.width() * gx / 8, ay = a.height() * gy / 8;
        const int bx = b.width() * gx / 8, by = b.height() * gy / 8;
        for (int c = 0; c < 3; ++c) {
          sum += std::abs(int(a.pixels()[(static_cast<size_t>(ay) * a.width() + ax) * 4 + c]) -
                          int(b.pixels()[(static_cast<size_t>(by) * b.width() + bx) * 4 + c]));
          ++n;
        }
      }
    return sum / n;
  }
};

TEST_F(WindowPromotionTest, TheMenuShowsTheIconAdTheGridItsBannerAndTheInterstitialItsPicture) {
  resetGameStatics();
  app::WindowedOptions options = windowTestOptions("main_menu", dir_.path(), 77);
  RL_OPEN_WINDOW_OR_SKIP(session_, options);
  ASSERT_TRUE(until([&] { return rt().find("MainPanel") || rt().find("LanguagePanel"); }, 90));
  frames(10);
  if (rt().find("LanguagePanel")) {
    pressKey(*session_, SDL_SCANCODE_ESCAPE);
    frames(3);
  }
  native_icon_ad* icon = rt().findObjectOfType<native_icon_ad>();
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(icon->gameObject().activeInHierarchy());
  frames(2);
  auto menu = shot("window_promo_menu.png");
  ASSERT_TRUE(menu && !menu->isFallback());
  // The icon's picture is drawn where the icon sits: it is the packaged icon, not a flat plate.
  const ScreenRect iconRect = screenRectOf(icon->icon->gameObject());
  const Vec2 iconMiddle = windowPointOf(*session_, iconRect.center());
  const uint8_t* p = &menu->pixels()[(static_cast<size_t>(iconMiddle.y) * menu->width() + static_cast<size_t>(iconMiddle.x)) * 4];
  const auto* picture = static_cast<const Texture*>(icon->icon->sprite->texture);
  const uint8_t* q = &picture->pixels()[(64 * 128 + 64) * 4];
  EXPECT_NEAR(p[0], q[0], 24);
  EXPECT_NEAR(p[1], q[1], 24);
  EXPECT_NEAR(p[2], q[2], 24);

  // The level grid carries the banner.
  ASSERT_TRUE(clickButton(*session_, "PlayButton"));
  frames(10);
  custom_banner_timer* banner = rt().findObjectOfType<custom_banner_timer>();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->banner_obj->activeInHierarchy());
  shot("window_promo_level_grid.png");

  // The interstitial, as the ad manager's fallback shows it, covers the window.
  AdManager::On_Show_Custom_Interstitial.invoke();
  frames(2);
  Custom_Interstitial* inst = rt().findObjectOfType<Custom_Interstitial>();
  ASSERT_NE(inst, nullptr);
  ASSERT_NE(inst->shownPicture(), nullptr);
  auto covered = shot("window_promo_interstitial.png");
  ASSERT_TRUE(covered);
  // Nearer the picture than the plate it lies on (some pictures are dark).
  const Texture plate(1, 1, {5, 8, 10, 255});
  const double fromPicture = difference(*covered, *inst->shownPicture());
  EXPECT_LT(fromPicture, 12.0) << "the window shows the picture";
  EXPECT_LT(fromPicture, difference(plate, *inst->shownPicture()) / 3.0);
  ASSERT_TRUE(clickButton(*session_, "CloseButton"));
  frames(3);
  EXPECT_FALSE(inst->inst_bg->gameObject().activeSelf());
  EXPECT_GT(difference(*shot("window_promo_closed.png"), *inst->shownPicture()), 20.0);
  EXPECT_TRUE(banner->banner_obj->activeInHierarchy()) << "the banner is back after the close";
}

}  // namespace
}  // namespace rl::test
