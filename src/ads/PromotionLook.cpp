/*
 * Helpers shared by the in-house ads: they find the settings and the promotion client, put a
 * picture or a game on interface elements, and play the click. Missing pictures, elements or
 * objects are skipped rather than treated as errors.
 */
#include "ads/PromotionLook.h"

#include "ads/AdManager.h"
#include "ads/Get_Data_From_Server.h"
#include "audio/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rl {

const AdsSettings& promotionSettings() {
  static const AdsSettings settings = loadAdsSettings(dataDirectory() / "config.json");
  return settings;
}

Get_Data_From_Server* findPromotionClient(Runtime& runtime) {
  GameObject* ads = runtime.findWithTag(AdManager::kTag);
  return ads ? ads->getComponent<Get_Data_From_Server>() : nullptr;
}

// A null picture leaves the image and `shown` as they were. Otherwise the colour is reset to white
// so that no earlier tint remains.
void showPicture(const std::shared_ptr<Texture>& picture, Image& image, std::shared_ptr<Texture>& shown) {
  if (!picture) return;
  shown = picture;
  image.sprite = Sprite{picture->interfaceId(), {0.0f, 0.0f}, {1.0f, 1.0f},
                        {static_cast<float>(picture->width()), static_cast<float>(picture->height())}};
  image.color = {1, 1, 1, 1};
}

// A slot without an icon keeps the previous picture, but the name is still replaced.
void showPromotedGame(const PromotionSlots& slots, int k, Image* icon, Text* name, std::shared_ptr<Texture>& shown) {
  if (k < 1 || k > PromotionList::kGames) return;
  if (icon) showPicture(slots.images[k], *icon, shown);
  if (name) name->text = slots.names[k];
}

void playPromotionClick(Runtime& runtime) {
  if (GameObject* camera = runtime.findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click, SendOptions::DontRequireReceiver);
}

}  // namespace rl
