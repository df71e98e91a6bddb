#pragma once
// An icon ad of the menus: a square showing one of the maker's other games (icon and
// name), a new one every 2 s; a tap opens the game's store page. Without a connection it
// goes away until its screen is opened again.
#include "ads/PromotionCatalog.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace rl {

class Image;
class Text;
class Texture;

class native_icon_ad : public Component {
 public:
  static constexpr double kRotationSeconds = 2.0;

  bool server_games_off = false;
  Ref<Image> icon;
  Ref<Text> game_name;
  PromotionSlots games;  // game_images, game_names, games_links
  Ref<Get_Data_From_Server> server_script;
  int rand = 0;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void open_link();
  void open_sponsored_link();

 private:
  Sequence rotation();
  std::shared_ptr<Texture> shownIcon_;
};

}  // namespace rl
