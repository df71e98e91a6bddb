#pragma once
// The in-house cross-promotion as the screens show it: the banner strip at the foot of a
// screen with its rule, the icon ad square of the menu with the more-games buttons, and
// the full-screen interstitial on a canvas of its own.
#include "ads/AdTypes.h"
#include "ads/BannerHandlerScript.h"
#include "platform/core/Math.h"

namespace rl {

class custom_banner_timer;
class Custom_Interstitial;
class GameObject;
class native_icon_ad;
class Runtime;
class Transform;

// A banner at the bottom centre of `screen`, and the screen's rule for it: the rule sits
// on `screen` itself (so it runs whenever the screen is opened).
custom_banner_timer& buildInHouseBanner(Runtime& rt, GameObject& screen, BANNEROPTION option, BANNERTYPE type,
                                        float bottomMargin = 8.0f);
// The icon ad square with the game's name under it, at `position` from `anchor` of
// `parent` (pivot at its top left).
native_icon_ad& buildIconAd(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 position);
// The top-new-games button and a more-games button for `packageId`, side by side.
void buildMoreGamesButtons(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 position, const char* packageId);
// The interstitial: hidden until the ad manager shows it.
Custom_Interstitial& buildInHouseInterstitial(Runtime& rt, int sortOrder);

}  // namespace rl
