#pragma once
// Small pieces the in-house ads share: showing a promoted game on an icon and a name,
// the settings they read, the click sound.
#include "ads/AdsSettings.h"
#include "ads/PromotionCatalog.h"

#include <memory>

namespace rl {

class GameObject;
class Image;
class Runtime;
class Text;

// data/config.json's "ads", read once per run.
const AdsSettings& promotionSettings();
// The in-house ad server client on the object tagged "ads_obj", if there is one.
Get_Data_From_Server* findPromotionClient(Runtime& runtime);
// Shows slot `k` of `slots` on the icon and the name (either may be missing). Keep the
// picture while it is shown: `shown` takes it (the image only points at it).
void showPromotedGame(const PromotionSlots& slots, int k, Image* icon, Text* name, std::shared_ptr<Texture>& shown);
// Shows a full-screen picture on `image`, kept in `shown`.
void showPicture(const std::shared_ptr<Texture>& picture, Image& image, std::shared_ptr<Texture>& shown);
// The button click of the interface, on the main camera.
void playPromotionClick(Runtime& runtime);

}  // namespace rl
