#pragma once
// Blood on the view when the player is hit: a splatter, chosen at random when the last one
// has all but faded, comes up at the strength of the hit and fades out quickly. Its pieces
// are the graphics under each of `BloodImages`, tinted by the overlay's colour.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/Messages.h"

#include <vector>

namespace rl {

class GameObject;
class Image;

class PainFade : public Component {
 public:
  // Below this alpha a new hit brings a new splatter; above it the one showing stays.
  static constexpr float kNewSplatterBelow = 0.2f;

  float delay = 10.0f;                 // fade speed: the part of the way per second
  Ref<Image> painImageComponent;       // the overlay's own image, when it has one
  std::vector<Ref<GameObject>> BloodImages;

  // The colour argument is kept for the callers' sake; the overlay is always white-tinted.
  void FadeIn(float fadeLength);
  Vec4 color() const { return color_; }
  int showing() const { return showing_; }

  void Start() override;
  void Update() override;

  RL_MESSAGES(PainFade, {msg::fpskit::FadeIn, &PainFade::FadeIn})

 private:
  void apply();
  Vec4 color_{1.0f, 1.0f, 1.0f, 0.0f};
  int showing_ = -1;
};

}  // namespace rl
