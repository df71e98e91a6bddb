/*
 * Simulates particles on the CPU and registers the system with the Renderer while it is enabled.
 * Update passes the frame time to simulate(), which ages and moves the live particles, removes the
 * expired ones and then spawns new ones. Emitting and playing are separate states: a system that
 * doesn't loop stops emitting first and stops playing once it is empty.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace rl {

void ParticleSystem::Awake() {
  // Each system gets its own sequence so two smoke plumes don't move in lockstep.
  rng_.seed(static_cast<unsigned>(handle().index * 2654435761u + 1u));
}

// At Start rather than Awake, so settings made right after adding the component count.
void ParticleSystem::Start() {
  // play() sets started_ as well, so a system played by hand before Start is not started again,
  // even if it was stopped since.
  if (playOnAwake && !started_) play();
  started_ = true;
}

void ParticleSystem::OnEnable() {
  runtime().system<Renderer>().addParticleSystem(*this);
  registered_ = true;
}

void ParticleSystem::OnDisable() {
  if (!registered_) return;
  if (auto* r = runtime().findSystem<Renderer>()) r->removeParticleSystem(*this);
  registered_ = false;
}

void ParticleSystem::OnDestroy() { OnDisable(); }

void ParticleSystem::Update() { simulate(runtime().time().deltaTime()); }

void ParticleSystem::play() {
  started_ = true;
  // Calling play() while already emitting keeps the place in the cycle.
  if (!playing_ || !emitting_) cycleTime_ = 0.0f;
  playing_ = emitting_ = true;
}

void ParticleSystem::stop(bool clear) {
  playing_ = emitting_ = false;
  emitDebt_ = 0.0f;
  if (clear) particles_.clear();
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
  // At the cap the particle is skipped silently, and a negative cap counts as 0.
  if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A direction inside a cone of spreadAngle around the emit direction.
  Vec3 axisDir = glm::length(emitDirection) > 1e-6f ? glm::normalize(emitDirection) : Vec3(0, 1, 0);
  // The helper must not be nearly parallel to the axis, or the cross product would be too short to
  // normalise.
  Vec3 helper = std::abs(axisDir.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  Vec3 u = glm::normalize(glm::cross(helper, axisDir)), w = glm::cross(axisDir, u);
  float maxAngle = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
  // Drawing the cosine evenly spreads directions evenly over the cone's cap; at 180 degrees it
  // runs from -1 to 1, the whole sphere.
  float cosT = 1.0f - unit(rng_) * (1.0f - std::cos(maxAngle));
  float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  float phi = unit(rng_) * 6.2831853f;
  Vec3 dir = axisDir * cosT + (u * std::cos(phi) + w * std::sin(phi)) * sinT;
  Vec3 offset(0.0f);
  if (emitRadius > 0.0f) {
    Vec3 r(unit(rng_) * 2 - 1, unit(rng_) * 2 - 1, unit(rng_) * 2 - 1);
    if (glm::length(r) > 1.0f) r = glm::normalize(r);
    offset = r * emitRadius;
  }
  Particle p;
  // The lower limit keeps the divisions by lifetime in sizeOf and colorOf valid.
  p.lifetime = std::max(startLifetime, 1e-3f);
  if (simulateInWorldSpace) {
    p.position = transform().transformPoint(offset);
    p.velocity = transform().transformDirection(dir) * startSpeed;
  } else {
    p.position = offset;
    p.velocity = dir * startSpeed;
  }
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  Vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  if (!simulateInWorldSpace) gravity = transform().inverseTransformDirection(gravity);
  // Old particles go first, so new ones start at age 0 and can take the places just freed under
  // maxParticles.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float emitTime = dt;
    // Only the rest of the cycle emits: with duration 5, cycle time 4.99 and dt 0.02, emitTime is
    // 0.01.
    if (!looping) emitTime = std::clamp(duration - cycleTime_, 0.0f, dt);
    cycleTime_ += dt;
    if (looping && duration > 0.0f) cycleTime_ = std::fmod(cycleTime_, duration);
    // Fractions carry over between frames: rate 10 at dt 0.016 adds 0.16, so the seventh step
    // reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += std::max(rateOverTime, 0.0f) * emitTime;
    int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    emit(count);
    if (!looping && cycleTime_ >= duration) emitting_ = false;
  }
  // A finished one-shot system stops playing once its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::prewarm(float seconds) {
  constexpr float kStep = 1.0f / 30.0f;
  // The last step is shortened so the total matches the time asked for.
  for (float t = 0.0f; t < seconds; t += kStep) simulate(std::min(kStep, seconds - t));
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
  return simulateInWorldSpace ? p.position : transform().transformPoint(p.position);
}

float ParticleSystem::sizeOf(const Particle& p) const {
  return lerp(startSize, endSize, clamp01(p.age / p.lifetime));
}

Vec4 ParticleSystem::colorOf(const Particle& p) const {
  return glm::mix(startColor, endColor, clamp01(p.age / p.lifetime));
}

}  // namespace rl
