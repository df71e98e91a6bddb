#include "scenes/MainMenuScene.h"
#include "common/Language_Changer_Manager.h"

#include "ads/AdManager.h"
#include "ads/ServerCalling.h"
#include "audio/AudioPause.h"
#include "audio/Messages.h"
#include "audio/ingame_music.h"
#include "audio/play_fx.h"
#include "meta/CamFarHandler.h"
#include "meta/ChapterSelection.h"
#include "meta/DummyRotationScroller.h"
#include "meta/Messages.h"
#include "meta/buttonAlpha.h"
#include "meta/GiveLevelNo.h"
#include "meta/LevelUnlockedHandler.h"
#include "meta/level_next_controller.h"
#include "meta/level_selection_locking.h"
#include "meta/main_menu_1.h"
#include "meta/langauge_panels.h"
#include "meta/rate_us_check.h"
#include "meta/rate_us_panel.h"
#include "scenes/MenuPrompts.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "meta/WeaponStoreCombined.h"
#include "scenes/ArsenalScreens.h"
#include "scenes/FreeGiftPanels.h"
#include "scenes/LoadingScreen.h"
#include "scenes/NotEnoughCoinsPanel.h"
#include "scenes/PromotionViews.h"
#include "scenes/ScreenKit.h"
#include "scenes/SettingsPanel.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/StoreScreen.h"
#include "meta/store_selection.h"
#include "common/StoreTable.h"

#include <array>
#include <string>

namespace rl {

void AnimatedRectOffset::Start() {
  if (auto* rect = gameObject().getComponent<RectTransform>()) base_ = rect->anchoredPosition;
}

void AnimatedRectOffset::LateUpdate() {
  if (auto* rect = gameObject().getComponent<RectTransform>()) {
    const Vec3 offset = transform().localPosition();
    rect->anchoredPosition = base_ + Vec2(offset.x, offset.y);
  }
}

namespace {

using namespace screen;

const Vec4 kTeal{0.10f, 0.52f, 0.56f, 1.0f};
const Vec4 kSlot{0.13f, 0.17f, 0.21f, 0.96f};

// Sends a handler's message to the menu controller, as the button's own binding would.
void calls(Button& b, Ref<main_menu_1> menu, Message<> handler) {
  b.onClick.addListener([menu, handler] {
    if (menu) menu->gameObject().sendMessage(handler, SendOptions::RequireReceiver);
  });
}
template <class Arg, class Value>
  requires MessageValueFor<Arg, Value>
void calls(Button& b, Ref<main_menu_1> menu, Message<Arg> handler, Value value) {
  b.onClick.addListener([menu, handler, arg = Arg(value)] {
    if (menu) menu->gameObject().sendMessage(handler, arg, SendOptions::RequireReceiver);
  });
}
// A handler from a table of buttons whose messages carry different arguments.
void calls(Button& b, Ref<main_menu_1> menu, MessageId handler, MessageArg arg) {
  b.onClick.addListener([menu, handler, arg] {
    if (menu) menu->gameObject().sendMessage(handler, arg, SendOptions::RequireReceiver);
  });
}

void sound(Runtime& rt, const Message<>& message) {
  if (GameObject* camera = rt.findWithTag("MainCamera")) camera->sendMessage(message);
}

// Opens a panel from the main panel (for the screens whose handlers come later).
void opens(Button& b, Ref<main_menu_1> menu, Ref<GameObject> panel) {
  b.onClick.addListener([menu, panel] {
    if (menu && menu->main_menu_panel) menu->main_menu_panel->setActive(false);
    if (panel) panel->setActive(true);
    if (menu) sound(menu->runtime(), msg::audio::Click);
  });
}

void mainPanel(Runtime& rt, Transform& root, main_menu_1& menu, Ref<main_menu_1> ref,
               const std::array<Ref<GameObject>, 2>& extras) {
  GameObject& panel = stretched(rt, "MainPanel", root);
  menu.main_menu_panel = &panel;
  Transform& p = panel.transform();

  // The name over a dark band on the left, the buttons on the right.
  GameObject& band = element(rt, "TitleBand", p, {0.0f, 0.0f}, {0, 70}, {620, 190}, {0.0f, 0.0f});
  paint(band, {0.02f, 0.03f, 0.04f, 0.70f}, false);
  label(element(rt, "Title", band.transform(), {0.0f, 0.0f}, {56, 22}, {560, 100}, {0.0f, 0.0f}),
        "RIDGELINE", 92, TextAlign::Left, kGold);
  label(element(rt, "Subtitle", band.transform(), {0.0f, 0.0f}, {60, 124}, {560, 44}, {0.0f, 0.0f}),
        "SNIPER OPERATIONS", 30, TextAlign::Left, kMuted);

  GameObject& wallet = element(rt, "Wallet", p, {1.0f, 0.0f}, {-30, 26}, {250, 64}, {1.0f, 0.0f});
  paint(wallet, kPlate, false);
  coin(rt, wallet.transform(), {0.0f, 0.5f}, {38, 0}, 40);
  menu.coinTexts.emplace_back(&label(
      element(rt, "Coins", wallet.transform(), {0.0f, 0.5f}, {72, 0}, {160, 56}, {0.0f, 0.5f}), "0", 38,
      TextAlign::Left, kGold));

  struct Entry {
    const char* name;
    const char* caption;
    Vec4 color;
    MessageId handler;
    MessageArg arg;
  };
  // The store opens on its first tab.
  const Entry entries[] = {
      {"PlayButton", "PLAY", kGreen, msg::meta::play_btn_presssed.id(), {}},
      {"CampaignButton", "CAMPAIGN", kOrange, msg::meta::CompaignClicked.id(), {}},
      {"ArsenalButton", "ARSENAL", kBlue, msg::meta::AresenalClicked.id(), {}},
      {"StoreButton", "STORE", kBlue, msg::meta::StoreClicked.id(), {}},
      {"SuppliesButton", "SUPPLIES", kGreen, msg::meta::store_open.id(), 0},
      {"SettingsButton", "SETTINGS", kGrey, msg::meta::setting_btn_pressed.id(), {}},
  };
  float y = 150;
  for (const Entry& e : entries) {
    const bool big = y == 150;
    Button& b = button(rt, e.name, p, {1.0f, 0.0f}, {-60, y}, {380, big ? 104.0f : 82.0f}, e.color,
                       e.caption, big ? 46.0f : 34.0f, false, {1.0f, 0.0f});
    calls(b, ref, e.handler, e.arg);
    // A bright underline while the finger is down.
    GameObject& underline =
        element(rt, "Highlight", b.transform(), {0.5f, 1.0f}, {0, 0}, {380, 6}, {0.5f, 1.0f});
    b.gameObject().addComponent<buttonAlpha>().image = &paint(underline, buttonAlpha::kReleased, false);
    y += big ? 116 : 90;
  }

  // Small buttons along the bottom left.
  Button& language = button(rt, "LanguageButton", p, {0.0f, 1.0f}, {40, -36}, {190, 66}, kGrey,
                            "LANGUAGE", 26, false, {0.0f, 1.0f});
  calls(language, ref, msg::meta::language_change);
  // Rate us until the player declined the like-question, then more games.
  Button& rate = button(rt, "RateButton", p, {0.0f, 1.0f}, {246, -36}, {170, 66}, kGrey, "RATE US", 26,
                        false, {0.0f, 1.0f});
  rate.gameObject().addComponent<rate_us_check>();
  Button& share = button(rt, "ShareButton", p, {0.0f, 1.0f}, {432, -36}, {150, 66}, kGrey, "SHARE", 26,
                         false, {0.0f, 1.0f});
  opens(share, ref, extras[0]);
  Button& reward = button(rt, "RewardButton", p, {0.0f, 1.0f}, {598, -36}, {180, 66}, kGold, "FREE GIFT",
                          26, false, {0.0f, 1.0f});
  opens(reward, ref, extras[1]);

  // The maker's other games under the name: the icon ad and the more-games buttons.
  buildIconAd(rt, p, {0.0f, 0.0f}, {56, 296});
  buildMoreGamesButtons(rt, p, {0.0f, 0.0f}, {248, 296}, "com.ridgelinegames.tankblitz");
}

void chapterScreen(Runtime& rt, Transform& root, main_menu_1& menu, Ref<main_menu_1> ref) {
  GameObject& screen = stretched(rt, "ChapterScreen", root);
  paint(screen, kShade);
  Transform& s = screen.transform();
  label(element(rt, "Title", s, {0.5f, 0.0f}, {0, 40}, {900, 80}, {0.5f, 0.0f}), "CAMPAIGN", 64,
        TextAlign::Center, kGold);
  ChapterSelection& chapters = screen.addComponent<ChapterSelection>();
  chapters.MyPanel = &screen;
  // Card 0 stands for no chapter.
  GameObject& none = rt.createObject("NoChapter", &s);
  none.setActive(false);
  chapters.ChapterPanels.emplace_back(&none);
  Ref<ChapterSelection> cref(&chapters);
  const char* names[kChapterCards] = {"FIRST CONTACT", "DEEP COUNTRY", "COASTLINE", "LAST STAND"};
  for (int i = 1; i <= kChapterCards; ++i) {
    const std::string name = "Chapter" + std::to_string(i);
    const float x = -465.0f + 310.0f * static_cast<float>(i - 1);
    GameObject& cardObject = element(rt, name.c_str(), s, {0.5f, 0.5f}, {x, 10}, {280, 360});
    paint(cardObject, kSlot);
    Transform& c = cardObject.transform();
    // Child 0: the lock overlay. It draws over the card and takes the press for itself, so
    // it sits on a canvas of its own (a canvas spans the screen: the overlay repeats the
    // card's place on the full-screen chapter screen).
    GameObject& lock = canvas(rt, (name + "Lock").c_str(), 11, &c);
    GameObject& shade = element(rt, (name + "LockOverlay").c_str(), lock.transform(), {0.5f, 0.5f}, {x, 10}, {280, 360});
    paint(shade, {0.0f, 0.0f, 0.0f, 0.72f});
    Transform& o = shade.transform();
    label(element(rt, "LockText", o, {0.5f, 0.5f}, {0, 110}, {260, 40}), "LOCKED", 30, TextAlign::Center,
          kMuted);
    GameObject& shackle = element(rt, "Shackle", o, {0.5f, 0.5f}, {0, -40}, {56, 50});
    paint(shackle, {0.75f, 0.75f, 0.78f, 1}, false);
    paint(element(rt, "Hole", shackle.transform(), {0.5f, 0.5f}, {0, 8}, {32, 40}), {0.1f, 0.1f, 0.12f, 1},
          false);
    paint(element(rt, "Body", o, {0.5f, 0.5f}, {0, 20}, {84, 70}), {0.85f, 0.72f, 0.25f, 1}, false);
    shade.addComponent<Button>().onClick.addListener([ref] {
      if (ref) ref->LockButtonPressed();
    });
    GameObject& head = element(rt, "Header", c, {0.5f, 0.0f}, {0, 0}, {280, 70}, {0.5f, 0.0f});
    paint(head, i == 1 ? kOrange : kGrey, false);
    labelKey(stretched(rt, "Number", head.transform()), "CHAPTER {}", std::to_string(i), 32);
    label(element(rt, "Name", c, {0.5f, 0.0f}, {0, 120}, {260, 60}, {0.5f, 0.0f}), names[i - 1], 30);
    labelKey(element(rt, "Levels", c, {0.5f, 0.0f}, {0, 190}, {260, 40}, {0.5f, 0.0f}), "LEVELS {}",
             std::to_string((i - 1) * 15 + 1) + " - " + std::to_string(i * 15), 24,
          TextAlign::Center, kMuted);
    cardObject.addComponent<Button>().onClick.addListener([cref, i] {
      if (cref) cref->gameObject().sendMessage(msg::meta::ChapterClicked, i, SendOptions::RequireReceiver);
    });
    chapters.ChapterPanels.emplace_back(&cardObject);
  }
  Button& back = button(rt, "BackButton", s, {0.5f, 1.0f}, {0, -40}, {260, 76}, kGrey, "BACK", 30, false,
                        {0.5f, 1.0f});
  calls(back, ref, msg::meta::BackOfChapterSelection);
  screen.setActive(false);
  menu.ChapterSelection = &screen;
}

// The page's slide in from the side it was flipped to.
void addPageAnimator(GameObject& page) {
  Animator& animator = page.addComponent<Animator>();
  auto idle = std::make_shared<AnimationClip>("PageIdle", 1.0f, true);
  idle->position("", 0.0f, Vec3(0.0f));
  animator.addState("Idle", idle);
  for (const auto& [state, trigger, from] :
       {std::tuple{"SlideNext", "next", 90.0f}, std::tuple{"SlidePre", "pre", -90.0f}}) {
    auto clip = std::make_shared<AnimationClip>(state, 0.22f, false, KeyInterpolation::Smooth);
    clip->position("", 0.0f, Vec3(from, 0.0f, 0.0f)).position("", 0.22f, Vec3(0.0f));
    animator.addState(state, clip);
    animator.addAnyStateTransition(state).onTrigger(trigger).toSelf();
    animator.addTransition(state, "Idle").atExitTime(1.0f);
  }
  page.addComponent<AnimatedRectOffset>();
}

// One face of a slot: the level number big in the middle, and its markers.
LevelUnlockedHandler& slotFace(Runtime& rt, Transform& slot, const std::string& name, bool open) {
  GameObject& face = stretched(rt, name.c_str(), slot);
  paint(face, open ? kSlot : Vec4{0.08f, 0.09f, 0.11f, 0.96f});
  face.addComponent<Button>();
  LevelUnlockedHandler& h = face.addComponent<LevelUnlockedHandler>();
  // The numbers start as the placeholder "1"; the page numbers them when shown.
  h.MyText = &label(element(rt, "Number", face.transform(), {0.5f, 0.45f}, {0, 0}, {180, 80}), "1", 56,
                    TextAlign::Center, open ? kWhite : Vec4{0.45f, 0.48f, 0.52f, 1});
  if (!open) {
    label(element(rt, "Locked", face.transform(), {0.5f, 1.0f}, {0, -12}, {180, 30}, {0.5f, 1.0f}),
          "LOCKED", 20, TextAlign::Center, {0.45f, 0.48f, 0.52f, 1});
    return h;
  }
  GameObject& cleared = element(rt, "Cleared", face.transform(), {0.5f, 1.0f}, {0, -10}, {150, 30},
                                {0.5f, 1.0f});
  paint(cleared, {0.18f, 0.64f, 0.30f, 0.85f}, false);
  label(stretched(rt, "Text", cleared.transform()), "CLEARED", 20);
  h.MyCleared = &cleared;
  // The next new level: a gold frame and its tag.
  GameObject& next = stretched(rt, "Open", face.transform());
  for (const auto& [anchor, size] : {std::pair{Vec2{0.5f, 0.0f}, Vec2{190, 5}}, std::pair{Vec2{0.5f, 1.0f}, Vec2{190, 5}},
                                     std::pair{Vec2{0.0f, 0.5f}, Vec2{5, 170}}, std::pair{Vec2{1.0f, 0.5f}, Vec2{5, 170}}})
    paint(element(rt, "Frame", next.transform(), anchor, {0, 0}, size, anchor), kGold, false);
  GameObject& tag = element(rt, "Tag", next.transform(), {0.5f, 1.0f}, {0, -10}, {150, 30}, {0.5f, 1.0f});
  paint(tag, kGold, false);
  label(stretched(rt, "Text", tag.transform()), "NEXT", 20, TextAlign::Center, {0.10f, 0.08f, 0.02f, 1});
  h.MyOpen = &next;
  return h;
}

void levelGrid(Runtime& rt, Transform& root, main_menu_1& menu, Ref<main_menu_1> ref) {
  GameObject& panel = stretched(rt, "LevelSelectionPanel", root);
  paint(panel, kShade);
  Transform& p = panel.transform();
  label(element(rt, "Title", p, {0.5f, 0.0f}, {0, 30}, {900, 76}, {0.5f, 0.0f}), "SELECT LEVEL", 58,
        TextAlign::Center, kGold);

  GameObject& page = element(rt, "LevelPage", p, {0.5f, 0.0f}, {0, 130}, {1030, 380}, {0.5f, 0.0f});
  level_next_controller& grid = panel.addComponent<level_next_controller>();
  level_selection_locking& holder = page.addComponent<level_selection_locking>();
  grid.PanelToOpen = &page;
  // Slot 0 holds no level.
  GameObject& none = rt.createObject("NoLevel", &page.transform());
  none.setActive(false);
  grid.unlocked_levels.emplace_back();
  grid.locked_levels.emplace_back();
  holder.unlocked_levels.emplace_back(&none);
  holder.locked_levels.emplace_back(&none);
  for (int i = 1; i <= kLevelsPerPage; ++i) {
    const int column = (i - 1) % 5, row = (i - 1) / 5;
    GameObject& slot = element(rt, ("Slot" + std::to_string(i)).c_str(), page.transform(), {0.0f, 0.0f},
                               {10.0f + 206.0f * column, 10.0f + 190.0f * row}, {190, 170}, {0.0f, 0.0f});
    const std::string slotName = "Slot" + std::to_string(i);
    LevelUnlockedHandler& open = slotFace(rt, slot.transform(), slotName + "Open", true);
    LevelUnlockedHandler& locked = slotFace(rt, slot.transform(), slotName + "Locked", false);
    Ref<GameObject> openFace(&open.gameObject());
    open.getComponent<Button>()->onClick.addListener([ref, openFace] {
      if (ref)
        ref->gameObject().sendMessage(msg::meta::LevelButtonPressed, openFace,
                                      SendOptions::RequireReceiver);
    });
    calls(*locked.getComponent<Button>(), ref, msg::meta::LockButtonPressed);
    grid.unlocked_levels.emplace_back(&open);
    grid.locked_levels.emplace_back(&locked);
    holder.unlocked_levels.emplace_back(&open.gameObject());
    holder.locked_levels.emplace_back(&locked.gameObject());
  }
  page.addComponent<GiveLevelNo>().LockUnLock = &holder;
  addPageAnimator(page);

  Ref<level_next_controller> gref(&grid);
  Button& prev = button(rt, "PrevPage", p, {0.0f, 0.0f}, {30, 320}, {84, 120}, kGrey, "<", 60, false,
                        {0.0f, 0.5f});
  prev.onClick.addListener([gref] {
    if (gref) gref->pre_btn_click();
  });
  Button& next = button(rt, "NextPage", p, {1.0f, 0.0f}, {-30, 320}, {84, 120}, kGrey, ">", 60, false,
                        {1.0f, 0.5f});
  next.onClick.addListener([gref] {
    if (gref) gref->next_btn_click();
  });
  // The page number sits under the title, clear of the banner under the grid.
  grid.pageLabel = &label(element(rt, "Page", p, {0.5f, 0.0f}, {0, 98}, {400, 30}, {0.5f, 0.0f}), "", 22,
                          TextAlign::Center, kMuted);

  Button& back = button(rt, "BackButton", p, {0.0f, 1.0f}, {40, -36}, {220, 80}, kGrey, "BACK", 30, false,
                        {0.0f, 1.0f});
  calls(back, ref, msg::meta::back_of_level_selection_pressed);
  Button& tdm = button(rt, "TeamDeathmatchButton", p, {0.5f, 1.0f}, {-60, -36}, {400, 80}, kBlue,
                       "TEAM DEATHMATCH", 30, false, {0.5f, 1.0f});
  calls(tdm, ref, msg::meta::ModeSelected, 1);
  Button& play = button(rt, "PlayNextButton", p, {1.0f, 1.0f}, {-40, -36}, {360, 80}, kGreen,
                        "PLAY NEXT LEVEL", 32, false, {1.0f, 1.0f});
  calls(play, ref, msg::meta::ModeSelected, 0);
  // The in-house banner under the grid; the screen checks it against a network banner.
  buildInHouseBanner(rt, panel, BANNEROPTION::ShowBanner, BANNERTYPE::LevelSelectionBanner, 130);
  panel.setActive(false);
  menu.level_selection_panel = &panel;
}

// The languages as they name themselves, in language-number order (the files' order).
const char* const kLanguageNames[] = {"ENGLISH", "FRANÇAIS", "ESPAÑOL", "DEUTSCH", "العربية",
                                      "TÜRKÇE",  "РУССКИЙ",  "PORTUGUÊS", "ITALIANO", "POLSKI"};
constexpr int kLanguageCount = static_cast<int>(std::size(kLanguageNames));

void languagePanel(Runtime& rt, Transform& root, main_menu_1& menu, Ref<main_menu_1> ref) {
  Card c = card(rt, "LanguagePanel", root, {820, 520}, kTeal, "LANGUAGE");
  Transform& body = c.body->transform();
  langauge_panels& pages = c.body->addComponent<langauge_panels>();
  // Index = language number; 0 is none. Page 0 holds no buttons.
  menu.LangObjs.emplace_back();
  GameObject& none = rt.createObject("NoPage", &body);
  none.setActive(false);
  pages.Panels.emplace_back(&none);
  const int pageCount = (kLanguageCount + langauge_panels::kButtonsPerPage - 1) / langauge_panels::kButtonsPerPage;
  for (int p = 1; p <= pageCount; ++p) {
    GameObject& page = stretched(rt, ("LanguagePage" + std::to_string(p)).c_str(), body);
    pages.Panels.emplace_back(&page);
    for (int slot = 0; slot < langauge_panels::kButtonsPerPage; ++slot) {
      const int n = (p - 1) * langauge_panels::kButtonsPerPage + slot + 1;
      if (n > kLanguageCount) break;
      const int column = slot % 2, row = slot / 2;
      Button& b = button(rt, ("Language" + std::to_string(n)).c_str(), page.transform(), {0.5f, 0.0f},
                         {-165.0f + 330.0f * column, 140.0f + 90.0f * row}, {300, 74}, kWhite, "", 0);
      Text& name = label(stretched(rt, "Label", b.transform()), kLanguageNames[n - 1], 30, TextAlign::Center,
                         {0.08f, 0.09f, 0.10f, 1});
      // Language 5 reads right to left, in its own script.
      if (n == Language_Changer_Manager::kRightToLeftLanguage) {
        name.font = FontFace::Arabic;
        name.rightToLeft = true;
        name.fontSize = 40;  // the Arabic face draws small beside the Latin one
      }
      calls(b, ref, msg::meta::language_selection_panel, n);
      calls(b, ref, msg::meta::language_has_been_changed, n);
      menu.LangObjs.emplace_back(&b.gameObject());
    }
  }
  Ref<langauge_panels> pagesRef(&pages);
  Button& prev = button(rt, "PrevLanguages", body, {0.0f, 0.5f}, {20, 20}, {60, 110}, kGrey, "<", 50, false,
                        {0.0f, 0.5f});
  prev.onClick.addListener([pagesRef] {
    if (pagesRef) pagesRef->prev_lang_btn_click();
  });
  Button& next = button(rt, "NextLanguages", body, {1.0f, 0.5f}, {-20, 20}, {60, 110}, kGrey, ">", 50, false,
                        {1.0f, 0.5f});
  next.onClick.addListener([pagesRef] {
    if (pagesRef) pagesRef->next_lang_btn_click();
  });
  Button& ok = button(rt, "OkButton", body, {0.5f, 1.0f}, {0, -30}, {240, 72}, kGreen, "OK", 32, false,
                      {0.5f, 1.0f});
  calls(ok, ref, msg::meta::OkPressedLanguage);
  c.root->setActive(false);
  menu.languages_panel = c.root;
}

}  // namespace

void buildMainMenuScene(Runtime& rt) {
  Language_Changer_Manager::ensure(rt);
  buildShowcaseWorld(rt);
  AdManager::ensure(rt);
  // Asks the promotion client again for what has not arrived yet.
  rt.createObject("ServerCalling").addComponent<ServerCalling>();
  // The menu's button sounds on its camera, and its music. The camera opens turned off
  // to the side and swings round onto the valley.
  GameObject& camera = *rt.findWithTag("MainCamera");
  camera.addComponent<play_fx>().useGeneratedClips();
  AudioPause::govern(camera, false);
  camera.addComponent<CamFarHandler>();
  GameObject& view = rt.createObject("MenuView");
  view.transform().setRotation(camera.transform().rotation());
  camera.transform().setRotation(camera.transform().rotation() * glm::angleAxis(glm::radians(-24.0f), Vec3(0, 1, 0)));
  DummyRotationScroller& swing = camera.addComponent<DummyRotationScroller>();
  swing.target = &view.transform();
  swing.turnSpeed = 0.02f;
  GameObject& music = rt.createObject("Music");
  music.addComponent<ingame_music>().useGeneratedClips();
  AudioPause::govern(music, true);

  GameObject& root = canvas(rt, "MainMenu", 10);
  main_menu_1& menu = root.addComponent<main_menu_1>();
  Ref<main_menu_1> ref(&menu);
  Transform& r = root.transform();

  // The like-question, the rating dialog and the share panel, over everything.
  buildMenuPrompts(rt, menu, ref);
  const FreeGiftPanels gift = buildFreeGiftPanels(rt, r, menu);
  menu.reward_panel = gift.offerCard;
  mainPanel(rt, r, menu, ref, {menu.share_panel, menu.reward_panel});
  if (auto* dialog = menu.rate_us_panel->getComponent<rate_us_panel>()) dialog->MainMenu = menu.main_menu_panel;
  chapterScreen(rt, r, menu, ref);
  levelGrid(rt, r, menu, ref);
  menu.ChapterSelection->getComponent<ChapterSelection>()->LevelSelectionPanel = menu.level_selection_panel;
  languagePanel(rt, r, menu, ref);
  menu.setting_menu_panel = &buildSettingsPanel(rt, r, ref);
  wireFreeGiftPanels(gift, menu);
  // The not-enough-coins notice draws over every screen that opens it.
  GameObject& noticeLayer = canvas(rt, "NoticeLayer", 12, &r);
  menu.nec_panel = &buildNotEnoughCoinsPanel(rt, noticeLayer.transform());
  // The consumables store, on a canvas of its own over the menu and under the notice.
  StoreScreen store = buildStoreScreen(rt, shippedStoreTable(), 11, menu.nec_panel.get());
  menu.store_panel = store.root;
  // The game has one mission map, so the menu has no map screen: MapSelection stays empty.

  // The in-house interstitial over everything, shown when the ad manager falls back to it.
  buildInHouseInterstitial(rt, 30);

  // The loading screen stands apart from the menu, which a map start hides.
  menu.loading_panel = &buildLoadingScreen(rt);
  store.selection->loading_panel = menu.loading_panel;
  // The arsenal: the combined store with the weapon screens is what the arsenal and store
  // buttons open.
  ArsenalScreens arsenal = buildArsenalScreens(rt, r, menu, *menu.nec_panel, *menu.loading_panel);
  menu.Weapon_Selection = &arsenal.store->gameObject();
  menu.WeaponStorePanel = &arsenal.store->gameObject();
  menu.StoreWeaponPanel = &arsenal.store->gameObject();  // the store's weapon pages are the arsenal's

  // Keys and pads: arrows move the focus, Enter presses, Escape goes back a screen and on
  // the main panel leaves the way the menu's exit does (the like-question once, the rating
  // dialog, or quitting). Escape on the like-question steps back out of it unanswered.
#if !defined(__ANDROID__)
  // A desktop game is left from its menu, not only by closing the window.
  Button& quitButton = button(rt, "QuitButton", menu.main_menu_panel->transform(), {1.0f, 0.0f},
                              {-300, 26}, {140, 64}, kGrey, "QUIT", 26, false, {1.0f, 0.0f});
  calls(quitButton, ref, msg::meta::exit);
#endif
  // The privacy policy, beside the way out.
  Button& privacy = button(rt, "PrivacyButton", menu.main_menu_panel->transform(), {1.0f, 0.0f}, {-460, 26},
                           {150, 64}, kGrey, "PRIVACY", 22, false, {1.0f, 0.0f});
  calls(privacy, ref, msg::meta::privacy_btn);
  GameObject& keys = rt.createObject("MenuKeys");
  MenuNavigator& nav = keys.addComponent<MenuNavigator>();
  nav.preferredNames = {"NoButton", "YesButton", "RateNowButton", "PlayButton", "OkButton", "BackButton"};
  // The arsenal's pages close before its own back goes to the main menu.
  nav.backNames = {"NoButton", "SkinBackButton", "UpgradeBackButton", "BackButton", "OkButton", "LaterButton"};
  nav.onBackAtRoot = [ref] {
    if (!ref) return;
    if (ref->want_to_rate && ref->want_to_rate->activeSelf()) {
      ref->want_to_rate->setActive(false);
      if (ref->main_menu_panel) ref->main_menu_panel->setActive(true);
      sound(ref->runtime(), msg::audio::play_back_sound);
    } else if (ref->main_menu_panel && ref->main_menu_panel->activeInHierarchy()) {
      ref->gameObject().sendMessage(msg::meta::exit, SendOptions::RequireReceiver);
    }
  };
}

void registerMainMenuScene(Runtime& runtime) { runtime.registerScene(kMainMenuScene, buildMainMenuScene); }

}  // namespace rl
