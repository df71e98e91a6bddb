#pragma once
// What the ad manager pays when a rewarded video was watched to the end: the offer
// component on the object it holds in DoubleCoinsButtonObj. Called even while the offer's
// object is hidden (an offer puts itself away when pressed), which a message would not be.
namespace rl {

class RewardedVideoOffer {
 public:
  virtual ~RewardedVideoOffer() = default;
  virtual void VideoAdCompleted() = 0;
};

}  // namespace rl
