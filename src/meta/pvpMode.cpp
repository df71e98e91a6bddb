/*
 * Lays out and animates the cards of the weapon screen, which keeps the list of cards and
 * current_weapon, the one piece of state both share. Swipes and arrows only ask that screen to
 * step; place() then works out the five slot indices from current_weapon, and glide() moves the
 * three visible cards. Update reads the swipe first, so a step taken in a frame is laid out in
 * that same frame. Cards count from 1: entry 0 of the list is never given a slot.
 */
#include "meta/pvpMode.h"

#include "meta/weapon_selection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace rl {

int pvpMode::length() const { return Weapon_Selection ? static_cast<int>(Weapon_Selection->guns.size()) : 0; }

// Gives null for a missing screen, an index outside the list or an empty entry, so callers test
// the card and not the index.
GameObject* pvpMode::card(int index) const {
  if (!Weapon_Selection || index < 0 || index >= length()) return nullptr;
  return Weapon_Selection->guns[static_cast<std::size_t>(index)].get();
}

void pvpMode::place() {
  const int L = length();
  if (L < 2 || !Weapon_Selection) return;
  // Indices wrap within 1 to L - 1. With L = 4 and center = 3, right is 1, hopeRight 2, left 2 and
  // hopeLeft 1, so in a short list one card can hold two roles.
  center = std::clamp(Weapon_Selection->current_weapon, 1, L - 1);
  right = center + 1 < L ? center + 1 : 1;
  hopeRight = right + 1 < L ? right + 1 : 1;
  left = center >= 2 ? center - 1 : L - 1;
  hopeLeft = left >= 2 ? left - 1 : L - 1;
  // Hiding all comes first and showing the three last, so a card that is both a waiting one and a
  // visible one ends up shown.
  for (int i = 0; i < L; ++i)
    if (GameObject* c = card(i)) c->setActive(false);
  auto moveTo = [this](int index, const Ref<RectTransform>& slot) {
    GameObject* c = card(index);
    auto* rect = c ? c->getComponent<RectTransform>() : nullptr;
    if (!rect || !slot) return;
    rect->anchoredPosition = slot->anchoredPosition;
    c->transform().setLocalScale(slot->transform().localScale());
  };
  moveTo(hopeLeft, hopeLeftImage);
  moveTo(hopeRight, hopeRightImage);
  for (int index : {left, center, right})
    if (GameObject* c = card(index)) c->setActive(true);
}

void pvpMode::OnDisable() { tracking_ = false; }

void pvpMode::OnEnable() {
  tracking_ = false;  // a touch begun before the screen was up is not a swipe on it
  for (int i = 1; i < length(); ++i)
    if (GameObject* c = card(i)) c->setActive(false);
  place();
  // A fraction of 1 covers the whole remaining distance, so the screen opens with its cards
  // already in place.
  glide(left, leftImage, 1.0f);
  glide(center, centerImage, 1.0f);
  glide(right, rightImage, 1.0f);
}

// Moves by a fraction of what is left: at t = 0.1 a card 100 units away is 90 away after one call
// and 81 after two. A missing card or slot is skipped.
void pvpMode::glide(int index, const Ref<RectTransform>& slot, float t) {
  GameObject* c = card(index);
  auto* rect = c ? c->getComponent<RectTransform>() : nullptr;
  if (!rect || !slot) return;
  rect->anchoredPosition += (slot->anchoredPosition - rect->anchoredPosition) * t;
  const Vec3 scale = c->transform().localScale();
  c->transform().setLocalScale(scale + (slot->transform().localScale() - scale) * t);
}

// Follows one finger from its press to its release and steps at most one card per swipe. Only the
// first touch in the list can start one; after that the finger is found by its id, wherever it
// stands in the list.
void pvpMode::readSwipe() {
  const InputSystem& input = runtime().system<InputSystem>();
  const auto& touches = input.touches();
  if (!tracking_) {
    if (touches.empty() || touches.front().phase != TouchPhase::Began) return;
    tracking_ = true;
    finger_ = touches.front().fingerId;
    firstPressPos = touches.front().position;
    return;
  }
  const Touch* t = input.findTouch(finger_);
  // The finger is gone without its end having been seen, so the swipe is dropped and the next
  // press starts afresh.
  if (!t) {
    tracking_ = false;
    return;
  }
  if (t->phase == TouchPhase::Began) {  // the same finger down again: a new swipe
    firstPressPos = t->position;
    return;
  }
  if (!t->ended()) return;
  tracking_ = false;
  secondPressPos = t->position;
  const Vec2 d = secondPressPos - firstPressPos;
  if (glm::length(d) < 1.0f) return;  // a tap, not a swipe
  // The length check above also keeps a zero vector out of normalize, which would divide by zero.
  currentSwipe = glm::normalize(d);
  // On a unit vector |y| < 0.5 means within 30 degrees of horizontal: (30, 10) gives y of about
  // 0.32 and counts, (10, 30) gives 0.95 and does not. A swipe to the right brings the previous
  // card.
  if (!Weapon_Selection || currentSwipe.y <= -0.5f || currentSwipe.y >= 0.5f) return;
  if (currentSwipe.x > 0.0f)
    Weapon_Selection->prev_weapon_btn_click();
  else if (currentSwipe.x < 0.0f)
    Weapon_Selection->next_weapon();
}

void pvpMode::Update() {
  readSwipe();
  if (!Weapon_Selection) return;
  // The three cards stay up: a purchase re-lays the screen with the card on show alone.
  bool gap = false;
  for (int index : {left, center, right})
    if (GameObject* c = card(index)) gap = gap || !c->activeSelf();
  if (Weapon_Selection->current_weapon != center || gap) place();
  const float t = std::clamp(speed, 0.0f, 1.0f);
  glide(left, leftImage, t);
  glide(center, centerImage, t);
  glide(right, rightImage, t);
}

void pvpMode::nextPressed() {
  // The screen's step clicks.
  if (Weapon_Selection) Weapon_Selection->next_weapon();
  // Laid out at once, so center already matches current_weapon when Update next compares them.
  place();
}

void pvpMode::prevPressed() {
  if (Weapon_Selection) Weapon_Selection->prev_weapon_btn_click();
  place();
}

}  // namespace rl
