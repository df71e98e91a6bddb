#pragma once
// The desktop's ad on screen: a full-screen picture of the maker's other games. As an
// interstitial it can be closed at once; as a rewarded video it runs `videoSeconds` of
// game-independent time with a countdown, turning over the pictures, and only then offers
// the close button that counts as watched to the end. Skipping before that reports the
// video unfinished. The picture keeps its shape above the bottom band (never under it). `onClosed` hears how it ended; the screen then removes itself.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AdNetwork.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class Button;
class GameObject;
class Image;
class Text;
class Texture;

class PromotionAdScreen : public Component {
 public:
  enum class Kind { Interstitial, Rewarded };

  Kind kind = Kind::Interstitial;
  float videoSeconds = 5.0f;
  float pictureSeconds = 1.6f;
  // The pictures to show, in turn, with the store link of each (may be empty).
  std::vector<std::shared_ptr<Texture>> pictures;
  std::vector<std::string> links;
  // A generated card stands in for the pictures: its title and tag lines are drawn on it.
  bool generatedCard = false;
  std::function<void(ShowCompletionState)> onClosed;

  // Builds the screen on its own canvas (call once, after the fields are set).
  void open();
  void Update() override;
  void LateUpdate() override;

  // The player's buttons.
  void skip();        // the corner button during the countdown
  void close();       // the close button (the interstitial's at once, the video's at the end)
  void install();     // the picture's store link, when it has one

  float secondsLeft() const;
  bool finished() const { return kind == Kind::Interstitial || watched_ >= videoSeconds; }
  int pictureShown() const { return picture_; }

  Ref<Button> closeButton, skipButton, installButton;
  Ref<Text> countdownText;

 private:
  void showPicture(int index);
  // The picture as large as it fits above the band, its shape kept, centred.
  void fitPicture();
  void end(ShowCompletionState state);
  Ref<Image> image_;
  float bandHeight_ = 0.0f;  // what the band (and the video's progress bar) takes at the bottom
  Ref<Image> progress_;
  Ref<GameObject> cardWords_, earned_, countdownPlate_;
  float watched_ = 0.0f;
  float sincePicture_ = 0.0f;
  int picture_ = 0;
  bool ended_ = false;
};

}  // namespace rl
