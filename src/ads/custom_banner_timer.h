#pragma once
// The in-house banner: a strip that cycles through the maker's other games (icon and
// name, a new one every 6 s) and opens the game's store page when tapped. It shows when
// the ad manager asks for the in-house banner and hides when asked, without a
// connection, or while a network banner is up (the screen's BannerHandlerScript checks).
#include "ads/PromotionCatalog.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace rl {

class GameObject;
class Image;
class Text;
class Texture;

class custom_banner_timer : public Component {
 public:
  static constexpr const char* kTag = "custom_banner_timer";
  static constexpr double kRotationSeconds = 6.0;

  bool CanShowCustomBanner = true;
  Ref<GameObject> banner_obj;
  Ref<Image> icon;
  Ref<Text> game_name;
  PromotionSlots games;  // game_images, game_names, games_links
  int rand = 0;
  Ref<Get_Data_From_Server> server_script;
  Ref<GameObject> ads_obj;
  bool Called = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void on_btn_banner();
  void close_btn_banner();
  void open_link();
  void disable_all();
  // The banner handler's switch for a screen without a banner.
  void switchOff();

 private:
  Sequence rotation();
  std::shared_ptr<Texture> shownIcon_;
};

}  // namespace rl
