/*
 * Keeps a start marker and a rally marker lined up with the player's post, heading out towards the
 * average of the chosen helicopter points. buildHeliRoute creates and tags the markers, fills in
 * the references and places them once, and LateUpdate then places them again as the player moves.
 */
#include "scenes/HeliRoute.h"

#include "level/game_starter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rl {

void HeliRoute::LateUpdate() {
  place();
}

void HeliRoute::place() {
  if (!player || !start || !rally) return;
  const Vec3 post = player->position();
  Vec3 centre(0.0f);
  int n = 0;
  if (starter)
    for (const auto& point : starter->SelectedGunnerSpawningInfo.heliPoints)
      if (point) {
        centre += point->position();
        ++n;
      }
  Vec3 out = n > 0 ? centre / static_cast<float>(n) - post : player->forward();
  out.y = 0.0f;
  // A direction shorter than 1 is too weak to normalise reliably, and zero length would give NaN;
  // +z stands in for it.
  if (glm::length(out) < 1.0f) out = {0.0f, 0.0f, 1.0f};
  out = glm::normalize(out);
  // Level and at right angles to out: for out = (0, 0, 1) it is (1, 0, 0), which puts the start
  // 320 ahead and 90 to the side.
  const Vec3 side(out.z, 0.0f, -out.x);
  const Vec3 from = post + out * kStartDistance + side * kStartOffset;
  const Vec3 to = post + out * kRallyDistance;
  float ground = post.y;
  if (groundHeight)
    for (float f : {0.25f, 0.5f, 0.75f, 1.0f}) {
      // Samples both legs at quarter steps, start to rally and rally to post, keeping the highest.
      // Beginning from post.y, the result is never below the post.
      ground = std::max(ground, groundHeight(to.x + (from.x - to.x) * f, to.z + (from.z - to.z) * f));
      ground = std::max(ground, groundHeight(post.x + (to.x - post.x) * f, post.z + (to.z - post.z) * f));
    }
  const float cruise = ground + kClearance;
  start->setPosition({from.x, cruise, from.z});
  rally->setPosition({to.x, cruise, to.z});
}

HeliRoute& buildHeliRoute(GameObject& object, Transform& player, game_starter* starter,
                          std::function<float(float, float)> groundHeight) {
  Runtime& rt = object.runtime();
  GameObject& from = rt.createObject("HeliRouteStart", &object.transform());
  from.setTag("heli_follow_point_s");
  GameObject& to = rt.createObject("HeliRally", &object.transform());
  to.setTag("heli_follow_point_e");
  HeliRoute& route = object.addComponent<HeliRoute>();
  route.player = &player;
  route.starter = starter;
  route.start = &from.transform();
  route.rally = &to.transform();
  route.groundHeight = std::move(groundHeight);
  // Has to come after the references are set, since place() returns early without them.
  route.place();
  return route;
}

}  // namespace rl
