/*
 * Builds the settings card row by row and wires each control to the component or preference behind
 * it. Volume, sensitivity and walking speed go through components placed on their sliders; the
 * plain switches read and write preferences directly. Music and sound switches, language arrows
 * and BACK send messages to the menu object instead of acting themselves. Listeners hold Refs and
 * test them on each press, so a press does nothing for an object that is gone. The card is hidden
 * once built, and the CONTROLS and DISPLAY pages take its place when opened.
 */
#include "scenes/SettingsPanel.h"

#include "ads/Analytics.h"
#include "audio/Messages.h"
#include "common/CampaignSettings.h"
#include "common/Langauge_Changer_UI_Text.h"
#include "common/LocalizationPackage.h"
#include "common/PrefKeys.h"
#include "meta/LanguageBG.h"
#include "meta/Messages.h"
#include "meta/SetLanguage.h"
#include "platform/text/BidiText.h"
#include "meta/main_menu_1.h"
#include "meta/NewSlider.h"
#include "meta/SettingsSliders.h"
#include "meta/sprite_switch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/ControlsSettingsPanel.h"
#include "scenes/DisplaySettingsPanel.h"
#include "scenes/ScreenKit.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rl {

namespace {

using namespace screen;

const Vec4 kTeal{0.10f, 0.52f, 0.56f, 1.0f};
const Vec4 kTrack{0.13f, 0.17f, 0.21f, 1.0f};
constexpr float kRowLeft = 40.0f;
// Left edge of the minus buttons; the other controls in a row are placed as offsets from it.
constexpr float kControlsLeft = 330.0f;

void click(Runtime& rt) {
  // The camera is looked up on each press, and without a tagged one the press is silent.
  if (GameObject* camera = rt.findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
}

// A row's caption at the left of the card.
void caption(Runtime& rt, Transform& body, const char* name, float y, const std::string& text,
             float width = 280.0f) {
  label(element(rt, name, body, {0.0f, 0.0f}, {kRowLeft, y}, {width, 50}, {0.0f, 0.5f}), text, 26,
        TextAlign::Left);
}

// A slider: a dark track, a teal fill and a light handle that follow the value.
Slider& slider(Runtime& rt, const char* name, Transform& body, float x, float y, float width) {
  GameObject& o = element(rt, name, body, {0.0f, 0.0f}, {x, y}, {width, 34}, {0.0f, 0.5f});
  // Only the track catches pointers. Fill and handle are painted without it, so presses over them
  // reach the object that carries the Slider.
  paint(o, kTrack);
  Slider& s = o.addComponent<Slider>();
  GameObject& fill = element(rt, "Fill", o.transform(), {0.0f, 0.0f}, {0, 0}, {0, 0}, {0.0f, 0.0f});
  paint(fill, kTeal, false);
  RectTransform& fr = *fill.getComponent<RectTransform>();
  // Pins the fill to the left edge at full track height with no width of its own, before the
  // slider is given the rect.
  fr.anchorMin = {0.0f, 0.0f};
  fr.anchorMax = {0.0f, 1.0f};
  fr.sizeDelta = {0, 0};
  s.fillRect = &fr;
  GameObject& handle = element(rt, "Handle", o.transform(), {0.0f, 0.5f}, {0, 0}, {22, 50});
  paint(handle, kWhite, false);
  RectTransform& hr = *handle.getComponent<RectTransform>();
  s.handleRect = &hr;
  return s;
}

// A square "−" or "+" button.
Button& stepButton(Runtime& rt, const char* name, Transform& body, float x, float y, const char* sign) {
  return button(rt, name, body, {0.0f, 0.0f}, {x, y}, {50, 50}, kGrey, sign, 32, false, {0.0f, 0.5f});
}

// Music or sound: the switch, then the stepped bar between minus and plus, then the slider.
template <class VolumeComponent>
void volumeRow(Runtime& rt, Transform& body, Ref<main_menu_1> menu, bool isMusic, float y) {
  // Prefix of the object names in this row, such as MusicSwitch or SoundVolume, which keeps the
  // two rows apart.
  const std::string what = isMusic ? "Music" : "Sound";
  // Short of the switch beside it, so a long word shrinks instead of running under it.
  caption(rt, body, (what + "Caption").c_str(), y, isMusic ? "MUSIC" : "SOUND", kControlsLeft - 110 - kRowLeft - 10);

  Button& toggle = button(rt, (what + "Switch").c_str(), body, {0.0f, 0.0f}, {kControlsLeft - 110, y},
                          {96, 50}, kGreen, "", 24, false, {0.0f, 0.5f});
  // Both words take up the same box over the button; sprite_switch is handed the pair along with
  // isMusic.
  GameObject& onText = element(rt, "On", toggle.transform(), {0.5f, 0.5f}, {0, 0}, {96, 50});
  label(onText, "ON", 24);
  GameObject& offText = element(rt, "Off", toggle.transform(), {0.5f, 0.5f}, {0, 0}, {96, 50});
  label(offText, "OFF", 24, TextAlign::Center, kMuted);
  sprite_switch& pic = toggle.gameObject().addComponent<sprite_switch>();
  pic.isMusic = isMusic;
  pic.on = &onText;
  pic.off = &offText;
  // The handler is sent the switch's own object as its argument.
  Ref<GameObject> toggleRef(&toggle.gameObject());
  const Message<Ref<GameObject>> handler =
      isMusic ? msg::meta::music_clicked : msg::meta::sound_clicked;
  toggle.onClick.addListener([menu, handler, toggleRef] {
    if (menu) menu->gameObject().sendMessage(handler, toggleRef, SendOptions::RequireReceiver);
  });

  // Across the row: minus 330 to 380, bar 390 to 630, plus 640 to 690, slider 710 to 1010, which
  // leaves 50 to the card's right edge.
  Button& minus = stepButton(rt, (what + "Minus").c_str(), body, kControlsLeft, y, "-");
  GameObject& bar = element(rt, (what + "Steps").c_str(), body, {0.0f, 0.0f}, {kControlsLeft + 60, y},
                            {240, 34}, {0.0f, 0.5f});
  paint(bar, kTrack, false);
  GameObject& barFill = stretched(rt, "Fill", bar.transform());
  Image& fillImage = paint(barFill, kOrange, false);
  fillImage.fillMethod = Image::FillMethod::Horizontal;
  // Starts at 1 and stops before kSteps, so there are marks between steps but none on the bar's
  // two ends. The 240.0f keeps the division in floating point.
  for (int i = 1; i < NewSlider::kSteps; ++i)  // the step marks
    paint(element(rt, "Mark", bar.transform(), {0.0f, 0.5f}, {240.0f * i / NewSlider::kSteps, 0}, {3, 34}),
          kPanel, false);
  Button& plus = stepButton(rt, (what + "Plus").c_str(), body, kControlsLeft + 310, y, "+");
  Slider& s = slider(rt, (what + "Volume").c_str(), body, kControlsLeft + 380, y, 300);

  // The volume component, the slider and the stepped bar are tied together here: the component
  // knows the slider and the bar, and the bar knows the slider and the fill image it drives.
  VolumeComponent& value = s.gameObject().addComponent<VolumeComponent>();
  value.sen_slider = &s;
  NewSlider& steps = bar.addComponent<NewSlider>();
  steps.slider = &s;
  steps.progressBar = &fillImage;
  value.steps = &steps;
  Ref<NewSlider> stepsRef(&steps);
  Ref<VolumeComponent> valueRef(&value);
  minus.onClick.addListener([stepsRef] {
    if (stepsRef) stepsRef->minus();
  });
  plus.onClick.addListener([stepsRef] {
    if (stepsRef) stepsRef->plus();
  });
  // A slider dragged moves the bar too.
  s.onValueChanged.addListener([stepsRef](float) {
    // The value passed in is ignored; OnEnable is called by hand as the bar's refresh.
    if (stepsRef) stepsRef->OnEnable();
  });
}

// Here plus and minus go to sensitivity_value itself, as there is no stepped bar. The slider runs
// from 390 to 950 and plus ends at 1010, in line with the volume sliders above.
void sensitivityRow(Runtime& rt, Transform& body, float y) {
  caption(rt, body, "SensitivityCaption", y, "AIM SENSITIVITY");
  Button& minus = stepButton(rt, "SensitivityMinus", body, kControlsLeft, y, "-");
  Slider& s = slider(rt, "Sensitivity", body, kControlsLeft + 60, y, 560);
  Button& plus = stepButton(rt, "SensitivityPlus", body, kControlsLeft + 630, y, "+");
  sensitivity_value& value = s.gameObject().addComponent<sensitivity_value>();
  value.sen_slider = &s;
  Ref<sensitivity_value> ref(&value);
  minus.onClick.addListener([ref] {
    if (ref) ref->minus();
  });
  plus.onClick.addListener([ref] {
    if (ref) ref->plus();
  });
}

void speedRow(Runtime& rt, Transform& body, float y) {
  caption(rt, body, "WalkSpeedCaption", y, "WALKING SPEED");
  // Same place and width as the sensitivity slider, so the two line up although this row has no
  // step buttons.
  Slider& s = slider(rt, "WalkSpeed", body, kControlsLeft + 60, y, 560);
  s.gameObject().addComponent<PlayerSpeedSlider>().sen_slider = &s;
}

// On / off for a saved whole number (1 = on); `apply`, when given, makes the change
// instead of a plain write of the key.
void switchRow(Runtime& rt, Transform& body, const char* name, float y, const std::string& text,
               const char* key, int defaultValue, std::function<void(bool)> apply = {}) {
  caption(rt, body, (std::string(name) + "Caption").c_str(), y, text);
  Button& b = button(rt, name, body, {0.0f, 0.0f}, {kControlsLeft + 60, y}, {120, 50}, kGreen, "", 24,
                     false, {0.0f, 0.5f});
  Text& t = label(element(rt, "State", b.transform(), {0.5f, 0.5f}, {0, 0}, {120, 50}), "", 24);
  Ref<Image> img(b.getComponent<Image>());
  Ref<Text> textRef(&t);
  // Copied into a string because the listener keeps it after this call has returned.
  std::string k(key);
  // Reads the preference afresh each time instead of keeping a state of its own, so the button
  // shows what is really stored. Any value other than 0 counts as on.
  auto show = [img, textRef, k, defaultValue] {
    const bool on = prefs().getInt(k, defaultValue) != 0;
    if (img) img->color = on ? kGreen : kGrey;
    if (textRef) Langauge_Changer_UI_Text::on(*textRef).show(on ? "ON" : "OFF");
  };
  show();
  Runtime* runtime = &rt;
  b.onClick.addListener([show, k, defaultValue, runtime, apply] {
    // The new state is the opposite of the stored one: a stored 1 gives on = false, 0 is written,
    // and show() turns the button grey with OFF.
    const bool on = prefs().getInt(k, defaultValue) == 0;
    // An apply function has to leave the new state under the same key, because show() reads it
    // back straight afterwards.
    if (apply) {
      apply(on);
    } else {
      prefs().setInt(k, on ? 1 : 0);
    }
    show();
    click(*runtime);
  });
}

// CONTROLS and DISPLAY at the card's foot: each opens its page in the card's place.
void pageButtons(Runtime& rt, Transform& parent, GameObject& settingsCard, Transform& body) {
  // Both pages are given the card's parent, not the card, since the card is switched off while a
  // page is open.
  GameObject& controls = buildControlsSettingsPanel(rt, parent, settingsCard);
  GameObject& display = buildDisplaySettingsPanel(rt, parent, settingsCard);
  const struct {
    const char *name, *text;
    GameObject* page;
    Vec2 anchor, at, pivot;
  } pages[] = {{"ControlsButton", "CONTROLS", &controls, {0.0f, 1.0f}, {40, -34}, {0.0f, 1.0f}},
               {"DisplayButton", "DISPLAY", &display, {1.0f, 1.0f}, {-40, -34}, {1.0f, 1.0f}}};
  Runtime* runtime = &rt;
  for (const auto& p : pages) {
    // Anchor and pivot are at the bottom, so -34 lifts the button off the foot. On a 700 high card
    // it spans 590 to 666, below the last switch row, which ends at 567.
    Button& b = button(rt, p.name, body, p.anchor, p.at, {260, 76}, kBlue, p.text, 28, false, p.pivot);
    Ref<GameObject> page(p.page), card(&settingsCard);
    b.onClick.addListener([page, card, runtime] {
      if (card) card->setActive(false);
      if (page) page->setActive(true);
      click(*runtime);
    });
  }
}

// The package language: one name at a time between two arrows.
void languageRow(Runtime& rt, Transform& body, Ref<main_menu_1> menu, float y) {
  // Sits in the right half beside the PAUSE IN BACKGROUND switch, which ends at 510; the arrows
  // and names below share the SUBTITLES row.
  label(element(rt, "PackageLanguageCaption", body, {0.0f, 0.0f}, {600, y}, {420, 50}, {0.0f, 0.5f}),
        "LANGUAGE", 26, TextAlign::Left);
  const float row = y + 60;
  Button& down = stepButton(rt, "LangDownButton", body, 600, row, "<");
  Button& up = stepButton(rt, "LangUpButton", body, 970, row, ">");
  for (const auto& [b, handler] : {std::pair{&down, msg::meta::LangDownButtonPressed},
                                    std::pair{&up, msg::meta::LangUpButtonPressed}})
    b->onClick.addListener([menu, handler = handler] {
      // The initialised capture is needed because C++17 lambdas cannot capture a structured
      // binding directly.
      if (menu) menu->gameObject().sendMessage(handler, SendOptions::RequireReceiver);
    });
  // Without a menu the arrows are still built, but there is no list to fill with names.
  if (!menu) return;
  menu->PackageLangObjs.clear();
  // An empty slot 0 keeps the list in step with languages(), whose entry 0 is skipped: three
  // languages give an empty slot, then objects for entries 1 and 2.
  menu->PackageLangObjs.emplace_back();
  const std::vector<std::string>& languages = LocalizationPackage::languages();
  for (std::size_t n = 1; n < languages.size(); ++n) {
    GameObject& o = element(rt, ("PackageLanguage" + std::to_string(n)).c_str(), body, {0.0f, 0.0f},
                            {660, row}, {300, 50}, {0.0f, 0.5f});
    Image& backing = paint(o, kGrey, false);
    SetLanguage& language = o.addComponent<SetLanguage>();
    language._Language = languages[n];
    LanguageBG& highlight = o.addComponent<LanguageBG>();
    highlight.button = &language;
    highlight.image = &backing;
    Text& name = label(stretched(rt, "Label", o.transform()), languages[n], 26);
    // Right-to-left names need the Arabic font and the reversed direction, and are set at 34
    // instead of 26.
    if (hasRightToLeft(languages[n])) {
      name.font = FontFace::Arabic;
      name.rightToLeft = true;
      name.fontSize = 34;
    }
    // The names all lie on the same spot between the arrows, so each starts hidden and is handed
    // to the menu's list.
    o.setActive(false);
    menu->PackageLangObjs.emplace_back(&o);
  }
}

}  // namespace

GameObject& buildSettingsPanel(Runtime& rt, Transform& parent, Ref<main_menu_1> menu) {
  // The header is 92 high, so the first row, centred at 122 with controls 50 high, starts just
  // below it at 97.
  Card c = card(rt, "SettingsPanel", parent, {1060, 700}, kTeal, "SETTINGS");
  Transform& body = c.body->transform();
  // Rows 60 apart from under the header, the last one clear of the buttons at the foot.
  volumeRow<music_value>(rt, body, menu, true, 122);
  volumeRow<sound_value>(rt, body, menu, false, 182);
  sensitivityRow(rt, body, 242);
  speedRow(rt, body, 302);
  switchRow(rt, body, "PauseOnFocusLoss", 362, "PAUSE IN BACKGROUND", PrefKeys::PauseOnFocusLoss.name,
            PrefKeys::PauseOnFocusLoss.first);
  languageRow(rt, body, menu, 362);
  switchRow(rt, body, "Subtitles", 422, "SUBTITLES", PrefKeys::Subtitles.name, PrefKeys::Subtitles.first);
  // Off stops the sending and throws away what waits in the outbox.
  Runtime* runtime = &rt;
  switchRow(rt, body, "AnalyticsSending", 482, "SEND ANALYTICS", PrefKeys::AnalyticsSending.name,
            PrefKeys::AnalyticsSending.first, [runtime](bool on) { AnalyticsHandler::ensure(*runtime).setSending(on); });
  // Off: every campaign mission is fought from the sniper post; on: the level's own mix of
  // sniper, assault and gunner posts.
  switchRow(rt, body, "MixedOperations", 542, "MIXED OPERATIONS", PrefKeys::MixedOperations.name,
            CampaignSettings::defaultMixedOperations() ? 1 : 0);
  Button& back = button(rt, "BackButton", body, {0.5f, 1.0f}, {0, -34}, {260, 76}, kGrey, "BACK", 30, false,
                        {0.5f, 1.0f});
  // Leaving is left to the menu: the button only sends the message and does not hide the card
  // itself.
  back.onClick.addListener([menu] {
    if (menu) menu->gameObject().sendMessage(msg::meta::back_of_setting_pressed, SendOptions::RequireReceiver);
  });
  // Passes the root and not the body, so opening a page hides the shade along with the card.
  pageButtons(rt, parent, *c.root, body);
  c.root->setActive(false);
  return *c.root;
}

}  // namespace rl
