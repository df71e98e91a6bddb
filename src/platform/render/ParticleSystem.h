#pragma once
// Camera-facing particles: bursts and a steady rate, each particle living startLifetime
// seconds while it moves, falls with gravity and changes size and colour from start to
// end. Simulated in the component's Update in scaled time, so it runs (and game logic can
// ask isPlaying) in headless runs too.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <random>
#include <vector>

namespace rl {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec3 position{0.0f};  // world space (local to the object when not simulated in world)
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  // Emission.
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;        // seconds of emission per cycle
  float rateOverTime = 10.0f;   // particles per second while playing
  int maxParticles = 1000;
  // Each particle.
  float startLifetime = 2.0f;
  float startSpeed = 2.0f;
  float spreadAngle = 20.0f;    // degrees off the emit direction
  Vec3 emitDirection{0, 1, 0};  // in the object's space
  float emitRadius = 0.0f;      // start positions within this sphere
  float gravityModifier = 0.0f; // times 9.81 m/s² downwards
  float startSize = 0.5f, endSize = 0.5f;
  Vec4 startColor{1.0f}, endColor{1.0f, 1.0f, 1.0f, 0.0f};
  bool simulateInWorldSpace = true;
  bool additive = false;        // glow (fire, sparks) instead of alpha blending (smoke, dust)

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void play();
  // Stops emitting; with `clear` the live particles go too.
  void stop(bool clear = false);
  // Emits `count` particles now (whether or not the system is playing).
  void emit(int count);
  // Playing: emitting, or a non-looping system still waiting for its particles to die.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the simulation by dt seconds (Update calls it with the frame time).
  void simulate(float dt);
  // Runs `seconds` ahead in small steps, so a fire or smoke column starts fully grown.
  void prewarm(float seconds);

  // Where a particle is in the world and how it looks now.
  Vec3 worldPosition(const Particle& p) const;
  float sizeOf(const Particle& p) const;
  Vec4 colorOf(const Particle& p) const;

 private:
  void spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool registered_ = false;
  bool started_ = false;  // played once, by Start or by hand
  std::minstd_rand rng_{12345u};
};

}  // namespace rl
