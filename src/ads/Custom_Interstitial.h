#pragma once
// The in-house interstitial: a full-screen picture of one of the maker's games, shown when
// the ad manager falls back to the in-house ad. A tap on the picture opens the game's
// store page; the close and privacy buttons put it away. Closing always asks for the
// in-house banner again. The pictures are the packaged five, each replaced by a
// downloaded one as they arrive.
#include "ads/PromotionList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <memory>
#include <string>

namespace rl {

class GameObject;
class Get_Data_From_Server;
class Image;
class Texture;

class Custom_Interstitial : public Component {
 public:
  static constexpr int kPictures = PromotionList::kInterstitials;
  // An in-house interstitial is on screen.
  static bool custom_ins_started;

  bool IsInGame = false;
  Ref<GameObject> LevelStartPanel, PausePanel, VictoryPanel, FailPanel;
  Ref<GameObject> TimerImageObj;
  Ref<Image> inst_bg;  // its object is the interstitial
  // The downloaded pictures; a slot without one shows the packaged picture.
  std::array<std::shared_ptr<Texture>, kPictures + 1> inst_images;
  std::array<std::string, kPictures + 1> links;
  Ref<Get_Data_From_Server> server_obj;
  int random_number_for_links = 0;
  Ref<GameObject> ads_obj;
  std::string SelectedLink;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Show_Custom_Interstitial();
  void open_game();
  void UI_Close_btn();
  void open_privacy();
  void close_btn();
  void Show_Banner(int type);
  void Hide_Banner();
  void ShowBannerRespectively();
  // Slot k's picture (1..kPictures): the downloaded one, else the packaged one, which is
  // decoded the first time any slot asks for it.
  std::shared_ptr<Texture> picture(int k) const;
  // The picture on screen now (null before the first showing).
  const Texture* shownPicture() const { return shown_.get(); }

 private:
  class AdManager* manager() const;
  std::shared_ptr<Texture> shown_;
};

}  // namespace rl
