#include "RuntimeFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace rl::test {
namespace {

class ParticleSystemTest : public RuntimeFixture {
 protected:
  ParticleSystem& make(bool playOnAwake) {
    GameObject& o = rt().createObject("Particles");
    o.transform().setPosition({0, 10, 0});
    auto& ps = o.addComponent<ParticleSystem>();
    ps.playOnAwake = playOnAwake;
    ps.rateOverTime = 0.0f;
    ps.startLifetime = 1.0f;
    ps.startSpeed = 2.0f;
    ps.spreadAngle = 0.0f;
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstsLiveTheirLifetimeMoveAndFade) {
  ParticleSystem& ps = make(false);
  ps.startSize = 1.0f;
  ps.endSize = 3.0f;
  ps.emit(5);
  EXPECT_EQ(ps.particleCount(), 5u);
  EXPECT_FALSE(ps.isPlaying());
  frames(30);  // half a second
  ASSERT_EQ(ps.particleCount(), 5u);
  const auto& p = ps.particles().front();
  EXPECT_NEAR(ps.worldPosition(p).y, 10.0f + 2.0f * 0.5f, 1e-3f);  // straight up, no gravity
  EXPECT_NEAR(ps.sizeOf(p), 2.0f, 0.05f);
  EXPECT_NEAR(ps.colorOf(p).a, 0.5f, 0.02f);
  frames(31);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_EQ(rt().system<Renderer>().stats().particles, 0);

  ps.maxParticles = 3;
  ps.emit(10);
  EXPECT_EQ(ps.particleCount(), 3u);
  GameObject& cam = rt().createObject("Camera");
  cam.transform().setPosition({0, 10, -10});
  cam.addComponent<Camera>();
  frames(1);
  EXPECT_EQ(rt().system<Renderer>().stats().particles, 3);
}

TEST_F(ParticleSystemTest, RateLoopingStopAndOneShots) {
  ParticleSystem& ps = make(true);
  ps.rateOverTime = 20.0f;
  ps.startLifetime = 10.0f;
  frames(1);
  EXPECT_TRUE(ps.isPlaying());
  seconds(1.0);
  EXPECT_NEAR(static_cast<double>(ps.particleCount()), 20.0, 1.5);
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  std::size_t kept = ps.particleCount();
  seconds(1.0);
  EXPECT_EQ(ps.particleCount(), kept);  // no more emitted, none due yet
  ps.stop(true);
  EXPECT_EQ(ps.particleCount(), 0u);

  // A one-shot: emits for its duration, then plays on until its last particle dies.
  ps.looping = false;
  ps.duration = 0.5f;
  ps.startLifetime = 1.0f;
  ps.play();
  seconds(1.0);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  // 0.5 s at 20 a second, the first of them just expired.
  EXPECT_NEAR(static_cast<double>(ps.particleCount()), 9.5, 1.0);
  seconds(0.6);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, GravityAndScaledTime) {
  ParticleSystem& ps = make(false);
  ps.startSpeed = 0.0f;
  ps.gravityModifier = 1.0f;
  ps.startLifetime = 5.0f;
  ps.emit(1);
  rt().time().setTimeScale(0.0f);
  seconds(1.0);
  EXPECT_NEAR(ps.worldPosition(ps.particles()[0]).y, 10.0f, 1e-5f);  // frozen with the game
  rt().time().setTimeScale(1.0f);
  seconds(1.0);
  EXPECT_NEAR(ps.worldPosition(ps.particles()[0]).y, 10.0f - 0.5f * 9.81f, 0.2f);

  // A prewarmed column is spread out along its path, not bunched at the start.
  ParticleSystem& column = make(true);
  column.rateOverTime = 10.0f;
  column.startLifetime = 2.0f;
  column.play();
  column.prewarm(2.0f);
  ASSERT_GE(column.particleCount(), 15u);
  float low = 1e9f, high = -1e9f;
  for (const auto& p : column.particles()) {
    low = std::min(low, column.worldPosition(p).y);
    high = std::max(high, column.worldPosition(p).y);
  }
  EXPECT_GT(high - low, 3.0f);

  // Local simulation follows the object; world simulation leaves particles behind.
  ParticleSystem& local = make(false);
  local.simulateInWorldSpace = false;
  local.startLifetime = 5.0f;
  local.emit(1);
  ps.gravityModifier = 0.0f;
  local.transform().setPosition({100, 10, 0});
  EXPECT_NEAR(local.worldPosition(local.particles()[0]).x, 100.0f, 1e-4f);
}

}  // namespace
}  // namespace rl::test
