#include "FxFixture.h"

#include "platform/fx/ParticleGlow.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"

namespace rl::test {
namespace {

class ParticleGlowTest : public FxFixture {};

// The light over a burst of fire: on and as bright as the burst is big, off once the
// particles are gone.
TEST_F(ParticleGlowTest, TheLightFollowsTheLiveParticlesAndGoesOutWithThem) {
  GameObject& o = rt().createObject("Fire");
  ParticleSystem& fire = o.addComponent<ParticleSystem>();
  fire.playOnAwake = false;
  fire.looping = false;
  fire.rateOverTime = 0.0f;
  fire.startLifetime = 0.5f;
  fire.maxParticles = 400;
  Light& light = o.addComponent<Light>(LightType::Point);
  ParticleGlow& glow = o.addComponent<ParticleGlow>();
  glow.source = &fire;
  glow.light = &light;
  glow.fullAt = 100.0f;
  glow.maxIntensity = 2.0f;
  glow.flicker = 0.3f;
  frames(1);
  EXPECT_FALSE(light.enabled()) << "no fire, no light";

  const struct {
    int burst;
    float lowest, highest;
  } cases[] = {{200, 1.4f, 2.0f}, {50, 0.7f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.burst);
    fire.emit(c.burst);
    frames(1);
    ASSERT_TRUE(light.enabled());
    EXPECT_GE(light.intensity, c.lowest - 1e-4f);
    EXPECT_LE(light.intensity, c.highest + 1e-4f);
    seconds(0.7);  // past the particles' life
    EXPECT_EQ(fire.particleCount(), 0u);
    EXPECT_FALSE(light.enabled()) << "the light outlived the fire";
  }
}

}  // namespace
}  // namespace rl::test
