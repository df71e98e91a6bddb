#pragma once
namespace rl {

// Which clock a camera-rig part runs on. The bullet camera plays at time scale 0.02, so
// whatever frames it must keep real time.
enum class RigUpdateMode {
  Normal,         // scaled game time
  UnscaledTime,   // real frame time, ignoring the time scale
};

}  // namespace rl
