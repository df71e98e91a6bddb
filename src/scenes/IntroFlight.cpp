#include "scenes/IntroFlight.h"

#include "level/game_starter.h"
#include "platform/camrig/SmoothPath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rl {

void IntroFlight::OnEnable() {
  elapsed_ = 0.0f;
  buildPath();
  placeAt(0.0f);
}

// From high over the far side of the map, round over the middle, down to just behind
// and above the post, looking out the way the player will.
void IntroFlight::buildPath() {
  if (!path) return;
  Vec3 post(0.0f, 30.0f, 140.0f);
  if (starter && starter->SelectedSniperSpawningInfo.player)
    post = starter->SelectedSniperSpawningInfo.player->position();
  Vec3 toPost = post - focus;
  toPost.y = 0.0f;
  float reach = std::max(glm::length(toPost), 60.0f);
  Vec3 out = glm::length(toPost) > 1.0f ? glm::normalize(toPost) : Vec3(0, 0, 1);
  Vec3 side(out.z, 0.0f, -out.x);
  path->transform().setPosition(Vec3(0.0f));
  std::vector<PathWaypoint> points = {
      {focus - out * reach + side * (reach * 0.6f) + Vec3(0, 90, 0)},
      {focus - out * (reach * 0.3f) + side * (reach * 0.8f) + Vec3(0, 70, 0)},
      {focus + side * (reach * 0.35f) + Vec3(0, 45, 0)},
      {focus + out * (reach * 0.6f) + side * (reach * 0.15f) + Vec3(0, 30, 0)},
      {post + out * 8.0f + Vec3(0, 6, 0)},
      {post + out * 2.0f + Vec3(0, 2.2f, 0)},
  };
  path->setWaypoints(std::move(points));
}

void IntroFlight::placeAt(float t) {
  if (!path || path->waypoints().empty()) return;
  // Eased at both ends so the flight starts and lands gently.
  float eased = t * t * (3.0f - 2.0f * t);
  float along = eased * path->length();
  transform().setPosition(path->evaluatePosition(along));
  // Keeps the battlefield in view all the way, ending behind the post looking over it.
  if (glm::length(focus - transform().position()) > 0.01f) transform().lookAt(focus);
}

void IntroFlight::Update() {
  elapsed_ += runtime().time().deltaTime();
  placeAt(std::clamp(progress(), 0.0f, 1.0f));
}

}  // namespace rl
