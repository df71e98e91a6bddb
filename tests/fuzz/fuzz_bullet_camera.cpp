// bullet_camera.json.
#include "FuzzInput.h"
#include "scenes/BulletCameraData.h"

// Feeds the input to the bullet camera's loader and drops whatever it returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rl::fuzz::quietLog();
  rl::loadBulletCameraData(rl::fuzz::writeInput(data, size, "bullet_camera.json"));
  return 0;
}
