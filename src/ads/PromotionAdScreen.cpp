/*
 * Builds and runs one full-screen promotion. open() creates the canvas, picture, bottom band and
 * buttons from fields the caller has already set. Update() then advances the rewarded countdown
 * and turns the pictures over, while LateUpdate() refits the picture. skip() and close() both
 * leave through end(), which reports the result and destroys the object. The picture index ties
 * the image on screen to the store link that install() opens.
 */
#include "ads/PromotionAdScreen.h"

#include "audio/Messages.h"
#include "common/Langauge_Changer_UI_Text.h"
#include "common/Language_Changer_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Texture.h"
#include "platform/services/AddressOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

const Vec4 kGold{1.0f, 0.78f, 0.18f, 1.0f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kMuted{0.78f, 0.82f, 0.86f, 1.0f};
const Vec4 kPlate{0.0f, 0.0f, 0.0f, 0.62f};
const Vec4 kGreen{0.18f, 0.64f, 0.30f, 1.0f};

GameObject& element(Runtime& rt, const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size,
                    Vec2 pivot = {0.5f, 0.5f}) {
  GameObject& o = rt.createObject(name, &parent);
  o.addComponent<RectTransform>().place(anchor, position, size, pivot);
  return o;
}

// Images ignore taps unless `catches` is set, so decorative plates do not block what lies under
// them.
Image& paint(GameObject& o, Vec4 color, bool catches = false) {
  Image& i = o.addComponent<Image>();
  i.color = color;
  i.raycastTarget = catches;
  return i;
}

Text& words(GameObject& o, const std::string& key, float size, Vec4 color, TextAlign align = TextAlign::Center,
            const std::string& value = {}) {
  Text& t = o.addComponent<Text>();
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  t.verticalAlignment = TextVerticalAlign::Middle;
  t.shrinkToFit = true;
  t.text = Langauge_Changer_UI_Text::fill(key, value);
  // The filled text is already in place, so a caption that is no translation key stays as written.
  // A key is also handed to the language component.
  if (Language_Changer_Manager::isKey(key)) Langauge_Changer_UI_Text::on(t).show(key, value);
  return t;
}

Button& pill(Runtime& rt, const char* name, Transform& parent, Vec2 anchor, Vec2 at, Vec2 size, Vec4 color,
             const std::string& key, float fontSize, bool round = false) {
  // The anchor doubles as the pivot, so `at` is an inset from that edge: anchor {1, 0} with {-24,
  // 22} leaves 24 units to the right and 22 above the button.
  GameObject& o = element(rt, name, parent, anchor, at, size, anchor);
  Image& face = paint(o, color, true);
  if (round) face.shape = Image::Shape::Ellipse;
  GameObject& caption = rt.createObject("Label", &o.transform());
  caption.addComponent<RectTransform>().stretch();
  words(caption, key, fontSize, kWhite);
  return o.addComponent<Button>();
}

// Without an object tagged MainCamera the cue is dropped silently.
void sound(Runtime& rt, const Message<>& cue) {
  if (GameObject* camera = rt.findWithTag("MainCamera")) camera->sendMessage(cue);
}

}  // namespace

void PromotionAdScreen::open() {
  Runtime& rt = runtime();
  Canvas& canvas = gameObject().addComponent<Canvas>();
  canvas.sortOrder = 100;  // over every screen of the game
  canvas.referenceResolution = {1280.0f, 720.0f};
  canvas.matchWidthOrHeight = 0.5f;
  Transform& root = transform();

  GameObject& backdrop = rt.createObject("Backdrop", &root);
  backdrop.addComponent<RectTransform>().stretch();
  paint(backdrop, {0.0f, 0.0f, 0.0f, 1.0f}, true);  // the game underneath takes no taps
  GameObject& picture = rt.createObject("Picture", &root);
  picture.addComponent<RectTransform>().stretch();
  image_ = &paint(picture, kWhite);
  // The rewarded video reserves 8 units more, because its progress bar sits directly on top of the
  // 112-unit band.
  bandHeight_ = kind == Kind::Rewarded ? 120.0f : 112.0f;

  if (generatedCard) {
    // The words on the left two thirds, clear of the card's reticle (they shrink with it).
    GameObject& card = element(rt, "CardWords", picture.transform(), {0.5f, 0.5f}, {-200, -40}, {720, 300});
    words(element(rt, "Game", card.transform(), {0.5f, 0.0f}, {0, 70}, {720, 140}), "RIDGELINE", 120, kGold)
        .font = FontFace::LatinBold;
    words(element(rt, "Tag", card.transform(), {0.5f, 0.0f}, {0, 160}, {720, 50}), "SNIPER OPERATIONS", 40,
          kWhite);
    words(element(rt, "Free", card.transform(), {0.5f, 0.0f}, {0, 226}, {720, 44}), "FREE TO PLAY", 32, kMuted);
    cardWords_ = &card;
  }

  GameObject& tag = element(rt, "Sponsored", root, {0.0f, 0.0f}, {24, 22}, {190, 40}, {0.0f, 0.0f});
  paint(tag, kPlate);
  words(tag, "SPONSORED", 22, kMuted);

  // The bottom band: the studio line and the store button.
  GameObject& band = element(rt, "Band", root, {0.5f, 1.0f}, {0, 0}, {1280, 112}, {0.5f, 1.0f});
  paint(band, {0.02f, 0.03f, 0.05f, 0.82f});
  words(element(rt, "Studio", band.transform(), {0.0f, 0.5f}, {40, 0}, {700, 60}, {0.0f, 0.5f}),
        "MORE GAMES FROM OUR STUDIO", 34, kWhite, TextAlign::Left);
  Button& get = pill(rt, "AdInstallButton", band.transform(), {1.0f, 0.5f}, {-40, 0}, {250, 72}, kGreen,
                     "INSTALL", 32);
  // The listeners capture a Ref and test it before calling, rather than trusting a bare `this`.
  Ref<PromotionAdScreen> self(this);
  get.onClick.addListener([self] {
    if (self) self->install();
  });
  installButton = &get;

  Button& x = pill(rt, "AdCloseButton", root, {1.0f, 0.0f}, {-24, 22}, {70, 70}, {0.10f, 0.11f, 0.13f, 0.9f}, "X",
                   34, true);
  x.onClick.addListener([self] {
    if (self) self->close();
  });
  closeButton = &x;

  if (kind == Kind::Rewarded) {
    GameObject& plate = element(rt, "Countdown", root, {1.0f, 0.0f}, {-24, 22}, {300, 70}, {1.0f, 0.0f});
    paint(plate, kPlate);
    countdownText = &words(element(rt, "Seconds", plate.transform(), {0.0f, 0.5f}, {18, 0}, {162, 60}, {0.0f, 0.5f}),
                           "REWARD IN {}", 26, kGold, TextAlign::Left, std::to_string(static_cast<int>(videoSeconds)));
    countdownText->wrap = false;
    Button& s = pill(rt, "AdSkipButton", plate.transform(), {1.0f, 0.5f}, {-10, 0}, {110, 52},
                     {0.26f, 0.29f, 0.33f, 1.0f}, "SKIP", 24);
    s.onClick.addListener([self] {
      if (self) self->skip();
    });
    skipButton = &s;
    countdownPlate_ = &plate;
    GameObject& bar = element(rt, "Progress", root, {0.5f, 1.0f}, {0, -112}, {1280, 8}, {0.5f, 1.0f});
    Image& fill = paint(bar, kGold);
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.setFillAmount(0.0f);
    progress_ = &fill;
    GameObject& earned = element(rt, "Earned", root, {0.5f, 0.0f}, {0, 26}, {520, 64}, {0.5f, 0.0f});
    paint(earned, {0.10f, 0.45f, 0.20f, 0.92f});
    words(earned, "REWARD EARNED", 32, kWhite);
    earned.setActive(false);
    earned_ = &earned;
    // The close button shares the top right corner with the countdown plate, so it starts hidden.
    // Update() swaps the two when the time is up.
    x.gameObject().setActive(false);
  }
  // The picture goes in before the first fit, because fitPicture() takes the aspect from the
  // sprite's size.
  showPicture(0);
  fitPicture();
  sound(rt, msg::audio::play_btn_pressed);
}

// Works in canvas units. On a 1280 x 720 canvas an interstitial leaves 1280 x 608 above the band.
// That is wider than 16:9, so the height decides and the picture becomes about 1081 x 608. In an
// area narrower than the picture the width decides instead.
void PromotionAdScreen::fitPicture() {
  if (!image_) return;
  auto* rect = image_->getComponent<RectTransform>();
  const Canvas* canvas = getComponent<Canvas>();
  if (!rect || !canvas) return;
  // The lower bound keeps the divisions below from dividing by zero.
  const float scale = std::max(canvas->scaleFactor(), 1e-3f);
  const ScreenRect full = screenRectOf(gameObject());
  const Vec2 area{full.width() / scale, full.height() / scale - bandHeight_};
  // A window with no usable room above the band keeps the previous placement, since the size would
  // otherwise turn zero or negative.
  if (area.x <= 1.0f || area.y <= 1.0f) return;
  // The shape of what is shown: the picture's, else the 16:9 of the generated card.
  float aspect = 16.0f / 9.0f;
  if (image_->sprite && image_->sprite->size.x > 0.0f && image_->sprite->size.y > 0.0f)
    aspect = image_->sprite->size.x / image_->sprite->size.y;
  const Vec2 size = area.x / area.y > aspect ? Vec2{area.y * aspect, area.y} : Vec2{area.x, area.x / aspect};
  // Anchor and pivot are both at the top centre, so half of the unused height as offset centres
  // the picture above the band.
  rect->place({0.5f, 0.0f}, {0.0f, 0.5f * (area.y - size.y)}, size, {0.5f, 0.0f});
  // The card's words are laid out for a picture 1280 units wide. At 1081 units they shrink to
  // about 0.84, keeping their place on the card.
  if (cardWords_) cardWords_->transform().setLocalScale(Vec3(size.x / 1280.0f));
}

// Fitting again every frame follows a resized window and a next picture of another shape.
void PromotionAdScreen::LateUpdate() { fitPicture(); }

// The index wraps, so Update() can simply pass the next one: with three pictures, 3 becomes 0
// again. A null picture leaves the previous sprite in place.
void PromotionAdScreen::showPicture(int index) {
  if (!image_ || pictures.empty()) return;
  picture_ = index % static_cast<int>(pictures.size());
  const std::shared_ptr<Texture>& t = pictures[picture_];
  if (!t) return;
  Sprite s;
  s.texture = t->interfaceId();  // kept alive by `pictures`
  s.size = {static_cast<float>(t->width()), static_cast<float>(t->height())};
  image_->sprite = s;
}

float PromotionAdScreen::secondsLeft() const { return std::max(0.0f, videoSeconds - watched_); }

// Interstitials have no clock. For a rewarded video this keeps running after the countdown, so the
// pictures go on turning until end() is called.
void PromotionAdScreen::Update() {
  if (ended_ || kind != Kind::Rewarded) return;
  // Unscaled time keeps the countdown going when the game's time scale is zero.
  const float dt = runtime().time().unscaledDeltaTime();
  // Taken before the clock advances, so the block at the bottom runs only in the frame that
  // crosses the end.
  const bool wasFinished = finished();
  watched_ += dt;
  sincePicture_ += dt;
  if (pictures.size() > 1 && sincePicture_ >= pictureSeconds) {
    sincePicture_ = 0.0f;
    showPicture(picture_ + 1);
  }
  // A video length of zero shows a full bar instead of dividing by zero. The cap covers the time
  // watched beyond the end.
  if (progress_) progress_->setFillAmount(videoSeconds > 0.0f ? std::min(1.0f, watched_ / videoSeconds) : 1.0f);
  // Rounding up means 4.2 seconds left reads 5, and 0 appears only once no time remains.
  if (countdownText)
    Langauge_Changer_UI_Text::on(*countdownText)
        .show("REWARD IN {}", std::to_string(static_cast<int>(std::ceil(secondsLeft()))));
  if (!wasFinished && finished()) {
    if (countdownPlate_) countdownPlate_->setActive(false);
    if (closeButton) closeButton->gameObject().setActive(true);
    if (earned_) earned_->setActive(true);
    sound(runtime(), msg::audio::Gift_Play);
  }
}

// A press that arrives after the countdown has run out counts as Completed, not Skipped.
void PromotionAdScreen::skip() {
  if (finished()) {
    close();
    return;
  }
  end(ShowCompletionState::Skipped);
}

void PromotionAdScreen::close() {
  if (!finished()) return;  // the video's close button only comes at its end
  end(ShowCompletionState::Completed);
}

// Opening the store does not end the ad: the countdown runs on and the screen stays. The modulo
// keeps the index in range when there are fewer links than pictures.
void PromotionAdScreen::install() {
  if (links.empty()) return;
  const std::string& link = links[picture_ % links.size()];
  if (link.empty()) return;
  // A non-empty answer is the reason for refusing the link, which is logged instead of opened.
  if (const std::string why = addressProblem(link); !why.empty()) {
    log::warn("ads: promotion link not opened: {}", why);
    return;
  }
  openAddress(link);
  sound(runtime(), msg::audio::Click);
}

// The flag makes the first result the only one reported, however many buttons are pressed. The
// callback is moved to a local before the object is destroyed and called last, so it does not
// depend on this component's own member.
void PromotionAdScreen::end(ShowCompletionState state) {
  if (ended_) return;
  ended_ = true;
  sound(runtime(), msg::audio::play_back_sound);
  auto report = std::move(onClosed);
  runtime().destroy(gameObject());
  if (report) report(state);
}

}  // namespace rl
