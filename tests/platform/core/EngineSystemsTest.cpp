#include "platform/core/EngineSystem.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace rl {
namespace {

struct Counted : EngineSystem {
  int starts = 0;
  void frameStart() override { ++starts; }
};
template <int N>
struct Other : Counted {
  explicit Other(Runtime&) {}
};
// On its first turn it brings several other systems in, as a system's first
// runtime.system<S>() does: the list of systems grows while it is being walked.
struct Maker : Counted {
  explicit Maker(Runtime& rt) : rt_(rt) {}
  void frameStart() override {
    Counted::frameStart();
    rt_.system<Other<1>>();
    rt_.system<Other<2>>();
    rt_.system<Other<3>>();
    rt_.system<Other<4>>();
    rt_.system<Other<5>>();
  }
  Runtime& rt_;
};

TEST(EngineSystemsTest, ASystemMadeDuringAPhaseTakesItsTurnsFromTheNextFrame) {
  auto rt = std::make_unique<Runtime>();
  Maker& maker = rt->system<Maker>();
  rt->stepFrame(1.0 / 60.0);  // under the sanitizers a walk over a moved list is caught here
  EXPECT_EQ(maker.starts, 1);
  EXPECT_EQ(rt->system<Other<5>>().starts, 0);
  rt->stepFrame(1.0 / 60.0);
  EXPECT_EQ(maker.starts, 2);
  EXPECT_EQ(rt->system<Other<1>>().starts, 1);
  EXPECT_EQ(rt->system<Other<5>>().starts, 1);
}

}  // namespace
}  // namespace rl
