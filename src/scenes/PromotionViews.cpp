/*
 * Builds the promotional parts of the interface and joins them to the ad components behind them.
 * Each builder lays out pictures and texts, adds the component, and connects buttons to its
 * methods; the banner, icon ad and interstitial also receive pointers to the parts they work on.
 * Icons and game names start out clear or empty. Click handlers hold a Ref to the component and
 * test it first, so a press does nothing once the component is gone.
 */
#include "scenes/PromotionViews.h"

#include "ads/Custom_Interstitial.h"
#include "ads/Top_new_games.h"
#include "ads/custom_banner_timer.h"
#include "ads/native_icon_ad.h"
#include "ads/open_adv_games.h"
#include "audio/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenKit.h"

#include <string>

namespace rl {

using namespace screen;

namespace {

const Vec4 kAdFace{0.07f, 0.09f, 0.12f, 0.96f};
const Vec4 kAdEdge{1.0f, 0.78f, 0.18f, 1.0f};
const Vec4 kAdTag{1.0f, 0.78f, 0.18f, 1.0f};
const Vec4 kInk{0.10f, 0.08f, 0.02f, 1.0f};

// The little "AD" mark every promotion carries.
GameObject& adMark(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 at, Vec2 pivot) {
  GameObject& mark = element(rt, "AdMark", parent, anchor, at, {40, 22}, pivot);
  paint(mark, kAdTag, false);
  label(stretched(rt, "Text", mark.transform()), "AD", 15, TextAlign::Center, kInk);
  return mark;
}

}  // namespace

custom_banner_timer& buildInHouseBanner(Runtime& rt, GameObject& screen, BANNEROPTION option, BANNERTYPE type,
                                        float bottomMargin) {
  // The holder stays active; its face is what comes and goes.
  GameObject& holder = element(rt, "InHouseBanner", screen.transform(), {0.5f, 1.0f}, {0, -bottomMargin},
                               {560, 84}, {0.5f, 1.0f});
  custom_banner_timer& banner = holder.addComponent<custom_banner_timer>();
  GameObject& face = stretched(rt, "BannerFace", holder.transform());
  paint(face, kAdEdge);
  Transform& f = face.transform();
  // The inner panel is 6 units smaller each way than the 560 by 84 holder, so a 3 unit edge of the
  // face's colour shows round it.
  paint(element(rt, "Inner", f, {0.5f, 0.5f}, {0, 0}, {554, 78}), kAdFace, false);
  GameObject& iconBox = element(rt, "Icon", f, {0.0f, 0.5f}, {8, 0}, {68, 68}, {0.0f, 0.5f});
  // White with zero alpha: the box stays invisible until the image is given a colour with some
  // alpha.
  Image& icon = paint(iconBox, {1, 1, 1, 0}, false);
  Text& name = label(element(rt, "GameName", f, {0.0f, 0.5f}, {90, -10}, {300, 40}, {0.0f, 0.5f}), "", 28,
                     TextAlign::Left, kWhite);
  label(element(rt, "FreeLine", f, {0.0f, 0.5f}, {90, 20}, {300, 26}, {0.0f, 0.5f}), "FREE ON THE STORE", 17,
        TextAlign::Left, kMuted);
  GameObject& play = element(rt, "PlayPill", f, {1.0f, 0.5f}, {-14, 0}, {130, 52}, {1.0f, 0.5f});
  paint(play, kGreen, false);
  label(stretched(rt, "Text", play.transform()), "PLAY", 26);
  adMark(rt, f, {0.0f, 0.0f}, {0, 0}, {0.0f, 0.0f});
  Ref<custom_banner_timer> ref(&banner);
  // The button is on the whole face. The play pill is only a picture with a text and has no
  // handler of its own.
  face.addComponent<Button>().onClick.addListener([ref] {
    if (ref) ref->open_link();
  });
  banner.banner_obj = &face;
  banner.icon = &icon;
  banner.game_name = &name;
  face.setActive(false);

  // Option and type are kept on the rule, not on the banner; the rule reaches the banner through
  // banner_script.
  BannerHandlerScript& rule = screen.addComponent<BannerHandlerScript>();
  rule.MyBannerOption = option;
  rule.MyBannerTypeToShow = type;
  rule.banner_script = &banner;
  return banner;
}

// In the 214 unit height the icon takes 10 to 160 and the name, hung from the bottom edge, 166 to
// 206, so a change to either size has to respect the 6 units between them.
native_icon_ad& buildIconAd(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 position) {
  GameObject& square = element(rt, "IconAd", parent, anchor, position, {176, 214}, {0.0f, 0.0f});
  paint(square, kAdEdge);
  Transform& s = square.transform();
  paint(element(rt, "Inner", s, {0.5f, 0.5f}, {0, 0}, {170, 208}), kAdFace, false);
  Image& icon = paint(element(rt, "Icon", s, {0.5f, 0.0f}, {0, 10}, {150, 150}, {0.5f, 0.0f}), {1, 1, 1, 0}, false);
  Text& name = label(element(rt, "GameName", s, {0.5f, 1.0f}, {0, -8}, {164, 40}, {0.5f, 1.0f}), "", 22,
                     TextAlign::Center, kWhite);
  native_icon_ad& ad = square.addComponent<native_icon_ad>();
  ad.icon = &icon;
  ad.game_name = &name;
  Ref<native_icon_ad> ref(&ad);
  square.addComponent<Button>().onClick.addListener([ref] {
    if (ref) ref->open_link();
  });
  // The mark opens the privacy page, as sponsored content does.
  GameObject& mark = adMark(rt, s, {1.0f, 0.0f}, {-4, 4}, {1.0f, 0.0f});
  mark.addComponent<Button>().onClick.addListener([ref] {
    if (ref) ref->open_sponsored_link();
  });
  return ad;
}

void buildMoreGamesButtons(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 position, const char* packageId) {
  Button& top = button(rt, "TopNewGamesButton", parent, anchor, position, {176, 54}, kOrange, "TOP NEW GAMES", 20,
                       false, {0.0f, 0.0f});
  Top_new_games& topGames = top.gameObject().addComponent<Top_new_games>();
  Ref<Top_new_games> topRef(&topGames);
  top.onClick.addListener([topRef] {
    if (topRef) topRef->open_top_new_game();
  });
  // The offset of 62 along y clears the first button's height of 54 and leaves a gap of 8.
  Button& more = button(rt, "MoreGamesButton", parent, anchor, position + Vec2{0, 62}, {176, 54}, kBlue,
                        "MORE GAMES", 20, false, {0.0f, 0.0f});
  open_adv_games& opener = more.gameObject().addComponent<open_adv_games>();
  Ref<open_adv_games> moreRef(&opener);
  // The id is copied into a std::string, so the handler does not depend on the caller's buffer
  // after this function returns. packageId must not be null, because a string can't be built from
  // a null pointer.
  more.onClick.addListener([moreRef, id = std::string(packageId)] {
    if (moreRef) moreRef->open_link(id);
  });
}

// The component sits on the canvas root, which stays active, while the picture below it is what
// gets hidden. The controls are children of the picture and so disappear with it.
Custom_Interstitial& buildInHouseInterstitial(Runtime& rt, int sortOrder) {
  GameObject& root = canvas(rt, "InHouseInterstitial", sortOrder);
  Custom_Interstitial& inst = root.addComponent<Custom_Interstitial>();
  GameObject& picture = stretched(rt, "InterstitialPicture", root.transform());
  Image& bg = paint(picture, {0.02f, 0.03f, 0.04f, 1.0f});
  Ref<Custom_Interstitial> ref(&inst);
  picture.addComponent<Button>().onClick.addListener([ref] {
    if (ref) ref->open_game();
  });
  // The close and privacy buttons sit on the picture, over its corners.
  GameObject& controls = stretched(rt, "Controls", picture.transform());
  Button& close = button(rt, "CloseButton", controls.transform(), {1.0f, 0.0f}, {-24, 24}, {64, 64},
                         {0.0f, 0.0f, 0.0f, 0.72f}, "X", 34, true, {1.0f, 0.0f});
  close.onClick.addListener([ref] {
    if (!ref) return;
    // The camera is looked up at the moment of the press. If there is no object with that tag, or
    // nothing on it takes the message, the sound is skipped and the interstitial still closes.
    if (GameObject* camera = ref->runtime().findWithTag("MainCamera"))
      camera->sendMessage(msg::audio::play_back_sound, SendOptions::DontRequireReceiver);
    ref->UI_Close_btn();
  });
  Button& privacy = button(rt, "InterstitialPrivacyButton", controls.transform(), {0.0f, 1.0f}, {16, -16},
                           {150, 44}, {0.0f, 0.0f, 0.0f, 0.6f}, "PRIVACY", 20, false, {0.0f, 1.0f});
  privacy.onClick.addListener([ref] {
    if (ref) ref->open_privacy();
  });
  adMark(rt, controls.transform(), {0.0f, 0.0f}, {16, 16}, {0.0f, 0.0f});
  inst.inst_bg = &bg;
  // Close button, privacy button and mark share this one parent, so the component can switch them
  // as a group while the picture stays up.
  inst.TimerImageObj = &controls;
  picture.setActive(false);
  return inst;
}

}  // namespace rl
