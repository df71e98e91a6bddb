/*
 * Serves the game's own ad placements with promotion pictures in place of the desktop network's
 * ads, and passes other placements on to DesktopAdNetwork. Load reports success at once; Show
 * gathers pictures and links, builds a persistent PromotionAdScreen and reports its start and
 * completion to the listener. Only one screen can be up at a time, which a shared token tracks.
 * The network and the screen may be destroyed in either order, so each side's lifetime is checked
 * through a weak pointer.
 */
#include "ads/PromotionAdNetwork.h"

#include "ads/AdManager.h"
#include "ads/AdsSettings.h"
#include "ads/PromotionCatalog.h"
#include "ads/PromotionLook.h"
#include "ads/Get_Data_From_Server.h"
#include "ads/PromotionAdScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <typeinfo>

namespace rl {

namespace {

// Eases from 0 at a to 1 at b, flat outside them; a and b must differ. With a = 1, b = 2.5 and x =
// 1.75, t is 0.5 and so is the result.
float smoothstep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

std::shared_ptr<Texture> PromotionAdNetwork::generatedCard() {
  // Weak, so the card is shared while something shows it, freed afterwards and painted again on
  // the next request.
  static std::weak_ptr<Texture> made;
  if (auto t = made.lock()) return t;
  constexpr int W = 640, H = 360;
  std::vector<uint8_t> rgba(static_cast<size_t>(W) * H * 4);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // Both run from 0 to just under 1, with v growing downwards, so a larger v lies lower in the
      // picture.
      const float u = x / float(W), v = y / float(H);
      // Dusk: deep blue overhead to a warm band over the hills.
      Vec3 c = glm::mix(Vec3(0.04f, 0.07f, 0.14f), Vec3(0.55f, 0.30f, 0.16f), std::pow(v, 2.2f));
      // Two ridges, the far one hazy.
      const float far = 0.62f + 0.05f * std::sin(u * 9.0f + 1.3f) + 0.03f * std::sin(u * 23.0f);
      const float nearRidge = 0.74f + 0.07f * std::sin(u * 5.0f + 0.4f) + 0.02f * std::sin(u * 31.0f + 2.0f);
      if (v > far) c = glm::mix(c, Vec3(0.10f, 0.11f, 0.15f), 0.85f);
      // Painted after the far ridge and without blending, so the near one covers it.
      if (v > nearRidge) c = Vec3(0.03f, 0.035f, 0.05f);
      // A scope's reticle on the right third.
      const float dx = (u - 0.78f) * W, dy = (v - 0.42f) * H;
      // Distances are in pixels, which keeps the ring round although the card is wider than it is
      // high.
      const float r = std::sqrt(dx * dx + dy * dy);
      // Full strength within 1 pixel of the 80-pixel radius, fading to nothing at 2.5 pixels.
      const float ring = 1.0f - smoothstep(1.0f, 2.5f, std::abs(r - 80.0f));
      // The arms run from 14 to 110 pixels out, leaving the centre open.
      const float cross = (std::abs(dx) < 1.2f || std::abs(dy) < 1.2f) && r < 110.0f && r > 14.0f ? 1.0f : 0.0f;
      // Taking the larger of the two keeps the crossings of ring and arms from being brighter than
      // the rest.
      c = glm::mix(c, Vec3(1.0f, 0.78f, 0.18f), std::max(ring, cross) * 0.85f);
      // Darker edges.
      const float vignette = 1.0f - 0.45f * std::pow(std::hypot(u - 0.5f, v - 0.5f) * 1.3f, 2.0f);
      c *= std::clamp(vignette, 0.0f, 1.0f);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * W + x) * 4];
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
      p[3] = 255;
    }
  }
  auto t = std::make_shared<Texture>(W, H, std::move(rgba), "promotion card");
  t->repeat = false;
  made = t;
  return t;
}

// Tries the downloaded pictures, then the packaged ones, then the generated card, each only if the
// step before gave nothing. Pictures and links are added in pairs, so equal indices belong
// together.
PromotionAdNetwork::Pictures PromotionAdNetwork::picturesFor(Runtime& runtime) {
  Pictures out;
  if (GameObject* ads = runtime.findWithTag(AdManager::kTag))
    if (auto* client = ads->getComponent<Get_Data_From_Server>())
      for (int c = 1; c < Get_Data_From_Server::kSelectedSlots; ++c)
        if (client->Selected_Inst_images[c]) {
          out.pictures.push_back(client->Selected_Inst_images[c]);
          out.links.push_back(client->Selected_inst_links[c]);
        }
  if (out.pictures.empty()) {
    // The five promotions packaged with the game, each with its store page.
    const AdsSettings& settings = promotionSettings();
    const PackagedPromotions& packaged = packagedPromotions(settings.storeDetailsAddress);
    const PromotionPictures& pictures = packagedPromotionPictures();
    for (int n = 1; n <= PromotionList::kInterstitials; ++n)
      if (pictures[n]) {
        out.pictures.push_back(pictures[n]);
        out.links.push_back(packaged.pictureLinks[n]);
      }
  }
  if (out.pictures.empty()) {
    // The card promotes this game itself: its own store page.
    out.pictures.push_back(generatedCard());
    out.links.push_back(promotionSettings().ownStoreLink());
    out.generated = true;
  }
  return out;
}

void PromotionAdNetwork::installOnDesktop() {
  AdNetwork& now = AdNetwork::current();
  // An exact type match: a network derived from the desktop one, this one included, is left in
  // place, so a second call changes nothing.
  if (typeid(now) != typeid(DesktopAdNetwork)) return;
  auto network = std::make_unique<PromotionAdNetwork>();
  // Consent must be carried over before setCurrent replaces the network that `now` refers to.
  network->takeConsentFrom(static_cast<DesktopAdNetwork&>(now));
  AdNetwork::setCurrent(std::move(network));
}

// screen_ is a raw pointer and may dangle; it is valid only while the token behind screenAlive_
// lives.
PromotionAdScreen* PromotionAdNetwork::screen() const { return screenAlive_.expired() ? nullptr : screen_; }

void PromotionAdNetwork::Load(const std::string& placement) {
  if (!ours(placement)) {
    DesktopAdNetwork::Load(placement);
    return;
  }
  // The promotions are always at hand (packaged, or the generated card).
  report([placement](AdNetworkListener& l) { l.OnAdLoaded(placement); });
}

void PromotionAdNetwork::Show(const std::string& placement) {
  if (!ours(placement) || !Runtime::exists()) {
    DesktopAdNetwork::Show(placement);
    return;
  }
  if (screen()) {
    report([placement](AdNetworkListener& l) { l.OnShowFailure(placement, "another ad is on screen"); });
    return;
  }
  Runtime& rt = Runtime::current();
  Pictures shown = picturesFor(rt);
  GameObject& o = rt.createObject("PromotionAd");
  rt.dontDestroyOnLoad(o);
  PromotionAdScreen& s = o.addComponent<PromotionAdScreen>();
  // Any placement of ours other than the rewarded one is shown as an interstitial.
  s.kind = placement == rewardedPlacement ? PromotionAdScreen::Kind::Rewarded : PromotionAdScreen::Kind::Interstitial;
  s.videoSeconds = videoSeconds;
  s.pictures = std::move(shown.pictures);
  s.links = std::move(shown.links);
  s.generatedCard = shown.generated;
  // Once Show returns, the closure holds the only strong reference to this token, so screenAlive_
  // expires when the closure is destroyed with its screen.
  auto alive = std::make_shared<int>(0);
  screenAlive_ = alive;
  screen_ = &s;
  // The persistent screen can outlive this network; the closure tests life_ before it uses `this`.
  std::weak_ptr<int> network = life_;
  s.onClosed = [this, network, placement, alive](ShowCompletionState state) {
    // `alive` goes with this closure, when the screen is destroyed.
    if (network.expired()) return;
    report([placement, state](AdNetworkListener& l) { l.OnShowComplete(placement, state); });
  };
  // Opened only after its fields and onClosed are set, so the screen starts with its pictures and
  // can report its closing.
  s.open();
  report([placement](AdNetworkListener& l) { l.OnShowStart(placement); });
}

}  // namespace rl
