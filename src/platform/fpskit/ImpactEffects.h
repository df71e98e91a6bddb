#pragma once
// What a shot leaves behind: a burst of particles and a sound matched to the surface it
// struck (dust, chips, sparks, splinters, blood, a splash), dark bullet marks that stay on
// the struck object and move with it, tracer streaks, and explosions (fireball, smoke, a
// flash of light, a boom, an optional camera shake). Everything is built once when it
// wakes — emitters, a ring of marks, a few sound voices and explosion slots — so a shot
// only moves and restarts what is already there. One per scene; the weapon holds it, the
// kit's explosives find it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/ImpactSurface.h"

#include <array>
#include <memory>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;
class CameraShake;
class Collider;
class GameObject;
class Light;
class ParticleSystem;
struct RaycastHit;

class ImpactEffects : public Component {
 public:
  // How one surface answers a hit.
  struct SurfaceLook {
    Vec4 startColor{1.0f};
    Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    int burst = 10;  // particles per impact
    float speed = 2.0f;
    float size = 0.08f;
    float lifetime = 0.5f;
    float gravity = 0.5f;
    bool additive = false;  // sparks glow
    float volume = 0.7f;
    std::shared_ptr<AudioClip> clip;  // the generated one for the surface when empty
  };

  // --- set before it wakes ---
  int maxMarks = 64;       // bullet marks kept; the oldest is reused past this
  int soundVoices = 6;     // impact sounds that can overlap
  int explosionSlots = 4;  // explosions that can run at once
  std::array<SurfaceLook, kSurfaceKindCount> looks = defaultLooks();

  // --- tuning ---
  float markSize = 0.06f;       // metres across
  float markSeconds = 40.0f;    // how long a mark stays, its fade included
  float markFadeSeconds = 8.0f;  // the last part of it, over which it fades out
  float meleeMarkSize = 0.14f;  // a blade or butt leaves a wider, fainter scuff
  float npcBurstFactor = 0.5f;  // soldiers' rounds throw up less, and sound quieter
  Vec4 tracerColor{1.0f, 0.9f, 0.6f, 1.0f};
  float tracerSeconds = 0.04f;
  int explosionFireParticles = 40;
  int explosionSmokeParticles = 25;
  float explosionLightIntensity = 8.0f;
  float explosionLightRange = 18.0f;
  float explosionFlashSeconds = 0.35f;
  float explosionVolume = 1.0f;
  std::shared_ptr<AudioClip> explosionClip;  // generated when empty
  // Shaken by explosions closer to it than shakeRadius; optional.
  Ref<CameraShake> explosionShake;
  float shakeRadius = 35.0f;

  // A surface hit at `point` facing `normal`: particles and a sound. `npcShot` marks a
  // soldier's round (smaller burst, quieter), `melee` a blow (a dull thud instead of the
  // surface's crack). Returns the surface it chose.
  SurfaceKind impactEffect(const Collider* collider, const Vec3& point, bool npcShot, bool melee,
                           const Vec3& normal);
  // A mark where the hit landed, on the struck object so it moves with it. Nothing on
  // flesh, water, triggers or a hit without a collider; false then.
  bool bulletMark(const RaycastHit& hit, bool melee);
  // A streak from `origin` along `direction`, `length` long (`underwaterLength` when the
  // shooter is `submerged`).
  void tracers(const Vec3& direction, const Vec3& origin, float length, float underwaterLength,
               bool submerged);
  void explosionEffect(const Vec3& position);

  // The scene's effects, if it has any (kept once found).
  static ImpactEffects* find(Runtime& runtime);
  static std::array<SurfaceLook, kSurfaceKindCount> defaultLooks();

  // --- what is there, for tools and tests ---
  ParticleSystem* emitter(SurfaceKind kind) const;
  int marksShown() const;
  GameObject* mark(int i) const;
  int markCapacity() const { return static_cast<int>(marks_.size()); }
  int objectsBuilt() const { return objectsBuilt_; }
  int explosionsRunning() const;
  Light* explosionLight(int slot) const;
  SurfaceKind lastSurface() const { return lastSurface_; }
  AudioSource* lastVoice() const;

  void Awake() override;
  void Update() override;

 private:
  struct Explosion {
    Ref<GameObject> root;
    Ref<ParticleSystem> fire, smoke;
    Ref<Light> light;
    Ref<AudioSource> audio;
    float age = -1.0f;  // < 0: idle
  };

  void build();
  GameObject& child(const char* name);
  GameObject* buildMark();
  void fadeMarks(float dt);
  void playAt(const Vec3& point, const std::shared_ptr<AudioClip>& clip, float volume);

  std::array<Ref<ParticleSystem>, kSurfaceKindCount> emitters_;
  std::vector<Ref<GameObject>> marks_;
  std::vector<float> markAges_;  // seconds since each mark was made
  std::vector<Ref<AudioSource>> voices_;
  std::vector<Explosion> explosions_;
  Ref<GameObject> markHolder_;
  int nextMark_ = 0;
  int nextVoice_ = 0;
  int nextExplosion_ = 0;
  int lastVoice_ = -1;
  int objectsBuilt_ = 0;
  bool built_ = false;
  SurfaceKind lastSurface_ = SurfaceKind::Concrete;
};

}  // namespace rl
