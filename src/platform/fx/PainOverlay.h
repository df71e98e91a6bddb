#pragma once
// A red glow round the screen's edges when the player is hurt: `flash` brings it up (a
// harder hit, a stronger glow) and it fades out in real time. It draws as bands that grow
// fainter toward the middle, so the centre of the view stays clear for aiming. Put it on
// an object under a Canvas; it fills its parent.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class Image;

class PainOverlay : public Component {
 public:
  Vec4 color{0.78f, 0.02f, 0.02f, 1.0f};
  // Reference pixels from the edge to where the glow ends, and the bands it is drawn in.
  float depth = 150.0f;
  int bands = 6;
  float fadeSeconds = 0.7f;

  // Strength 0..1 (more is kept at 1); the glow never drops below what is showing.
  void flash(float strength = 1.0f);
  float strength() const { return strength_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void paint();
  std::vector<Ref<Image>> bars_;  // four per band, outermost band first
  float strength_ = 0.0f;
};

}  // namespace rl
