/*
 * Assembles the loading canvas from the top down: backdrop, title, caption and percentage over a
 * bar, then a tip and a banner. The widgets that change during a load are handed to one
 * loading_text on the root, which is added last, once they exist. Nothing here advances the
 * progress; the caller gets the root back inactive.
 */
#include "scenes/LoadingScreen.h"

#include "meta/LoadingTips.h"
#include "meta/loading_text.h"
#include "meta/show_random_texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "scenes/PromotionViews.h"
#include "scenes/ScreenKit.h"

namespace rl {

using namespace screen;

GameObject& buildLoadingScreen(Runtime& rt, int sortOrder) {
  GameObject& root = canvas(rt, "LoadingPanel", sortOrder);
  paint(stretched(rt, "Backdrop", root.transform()), {0.02f, 0.03f, 0.04f, 1.0f});
  label(element(rt, "Title", root.transform(), {0.5f, 0.3f}, {0, 0}, {900, 90}), "RIDGELINE", 72,
        TextAlign::Center, kGold);

  // Caption and percentage share the anchor at 0.62: the caption's left edge is pinned at -300 and
  // the percentage's right edge at 300, so both line up with the ends of the 600-wide bar as their
  // text changes length.
  Text& caption = labelKey(element(rt, "Caption", root.transform(), {0.5f, 0.62f}, {-300, 0}, {400, 50},
                                   {0.0f, 0.5f}),
                           "LOADING{}", "", 30, TextAlign::Left, kMuted);
  Text& percent = label(element(rt, "Percent", root.transform(), {0.5f, 0.62f}, {300, 0}, {200, 50},
                                {1.0f, 0.5f}),
                        "0 %", 30, TextAlign::Right, kWhite);
  GameObject& track = element(rt, "Bar", root.transform(), {0.5f, 0.62f}, {0, 40}, {600, 18});
  paint(track, {1, 1, 1, 0.12f}, false);
  Image& fill = paint(stretched(rt, "Fill", track.transform()), kGold, false);
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.setFillAmount(0.0f);

  GameObject& tip = element(rt, "Tip", root.transform(), {0.5f, 0.82f}, {0, 0}, {900, 80});
  label(tip, "", 26, TextAlign::Center, kMuted);
  tip.addComponent<show_random_texts>().texts = loadLoadingTips(dataDirectory() / "tips.json");

  // The loading screen's banner, checked until the load is nearly done.
  buildInHouseBanner(rt, root, BANNEROPTION::ShowBanner, BANNERTYPE::LevelLoadBanner, 16);

  loading_text& loader = root.addComponent<loading_text>();
  loader.loading_bar = &fill;
  loader.caption = &caption;
  loader.percent = &percent;
  root.setActive(false);
  return root;
}

}  // namespace rl
