#pragma once
// The in-house ad server client on the persistent object tagged "ads_obj": it downloads
// the promotion list, the icon sheet and up to two interstitial pictures from the
// promotion site, and the in-house banner, interstitial and icon ads take whatever has
// arrived in place of their packaged entries. A failed download changes nothing.
#include <array>
#include <memory>
#include <string>

#include "ads/AdsSettings.h"
#include "platform/core/Component.h"

namespace rl {

class Texture;

class Get_Data_From_Server : public Component {
 public:
  static constexpr int kSlots = 17;        // banner slots, 0 stays empty
  static constexpr int kInstSlots = 6;     // interstitial links and pictures, 1..5
  static constexpr int kSelectedSlots = 3; // handed to the in-house interstitial, 1..2

  // Shared by every copy, as the in-house components read them.
  static int inst_random_no;
  static int inst_counter;
  static int native_counter;
  static void resetStatics();

  std::string MyWebLink;  // base address of the promotion site, ending in "/"
  std::string my_package_id;
  std::string storeDetailsAddress;
  std::string account_name_is;  // the analytics events' prefix
  int total_inst_ads = 8;
  long downloadDeadlineMs = 20000;  // each download's total deadline

  std::array<std::string, kSlots> native_links, native_names;
  std::array<std::shared_ptr<Texture>, kSlots> native_images;
  std::array<std::string, kInstSlots> inst_links, top_new_games_links;
  std::array<std::shared_ptr<Texture>, kInstSlots> Inst_images;
  std::array<std::shared_ptr<Texture>, kSelectedSlots> Selected_Inst_images;
  std::array<std::string, kSelectedSlots> Selected_inst_links;
  bool LinksGot = false;
  bool NativeIconGot = false;
  int PreRandVal = -1;

  // Tags its object "ads_obj", keeps it across scene loads and reads data/config.json.
  void Awake() override;
  // The first download, at the first frame (so a scene or a test can set the address).
  void Start() override;

  void DownloadPromotionList();   // then the icon sheet and one picture
  void DownloadIconSheet();
  void DownloadInterstitialPicture();
  // A random top-new-games link (slots 1..5); empty before the list arrives.
  std::string RandomTopNewGamesLink() const;
  // Requests of this client still on their way.
  int downloadsInFlight() const { return inFlight_; }

  void applySettings(const AdsSettings& settings);
  // What the downloads do with a body (public for the scene's tests).
  bool takePromotionList(const std::string& text);
  bool takeIconSheet(const std::string& bytes);
  bool takeInterstitialPicture(int pictureNumber, const std::string& bytes);

 private:
  void fetch(const std::string& url, std::size_t cap, void (Get_Data_From_Server::*onBody)(const std::string&, int),
             int tag);
  void onList(const std::string& body, int);
  void onSheet(const std::string& body, int);
  void onPicture(const std::string& body, int pictureNumber);
  int inFlight_ = 0;
};

}  // namespace rl
