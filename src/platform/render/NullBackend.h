#pragma once
// The backend of headless runs: no GPU, no pixels.
#include "platform/render/RenderBackend.h"

namespace rl {

class NullBackend final : public RenderBackend {
 public:
  bool drawsPixels() const override { return false; }
  void beginFrame(int, int) override {}
  void drawPass(const CameraPass&, const RenderSettings&, const std::vector<DebugLine>&) override {}
  bool readPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
};

}  // namespace rl
