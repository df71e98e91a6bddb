#pragma once
// Snow lying on the mission map's ground: the terrain's vertex colours mixed towards snow
// on the flat ground and the gentle slopes (steep rock stays bare). The bare colours are kept, so a look without snow puts them
// back. Sits on the object "Terrain"; EnvironmentLook drives it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace rl {

class GroundCover : public Component {
 public:
  // 0 bare ground, 1 all the open ground white; values outside are clamped.
  void cover(float snow);
  float snow() const { return snow_; }

 private:
  std::vector<Vec4> bare_;
  float snow_ = 0.0f;
};

}  // namespace rl
