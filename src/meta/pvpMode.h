#pragma once
// The weapon screen's three-slot carousel: the card on show in the middle, its neighbours
// left and right (wrapping round), the next ones waiting hidden at the far slots. Cards
// glide a fraction of the remaining way to their slot's place and size every frame; a
// sideways swipe steps to the next or previous card.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class RectTransform;
class weapon_selection;

class pvpMode : public Component {
 public:
  float speed = 0.1f;
  Ref<weapon_selection> Weapon_Selection;
  Ref<RectTransform> hopeLeftImage, leftImage, centerImage, rightImage, hopeRightImage;
  int hopeLeft = 0, left = 0, center = 0, right = 0, hopeRight = 0;
  Vec2 firstPressPos{0.0f}, secondPressPos{0.0f}, currentSwipe{0.0f};

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The carousel's own arrows.
  void nextPressed();
  void prevPressed();
  void place();

  RL_MESSAGES(pvpMode, {msg::meta::nextPressed, &pvpMode::nextPressed}, {msg::meta::prevPressed, &pvpMode::prevPressed})

 private:
  int length() const;
  GameObject* card(int index) const;
  void readSwipe();
  void glide(int index, const Ref<RectTransform>& slot, float t);
  bool tracking_ = false;
  long long finger_ = 0;
};

}  // namespace rl
