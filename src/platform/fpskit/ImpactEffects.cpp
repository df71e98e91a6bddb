/*
 * Answers hits and blasts with particles, sound, marks, tracers and light, drawn from pools that
 * build() fills once. The calls for impacts, marks and explosions run build() themselves, so they
 * work before Awake; tracers needs no pool and goes to the renderer. Marks, voices and explosion
 * slots are handed out by an index that wraps round, so a full pool takes back its oldest entry
 * even if that is still in use. Update does what depends on time: it ages marks and explosions,
 * fades them and puts them away.
 */
#include "platform/fpskit/ImpactEffects.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/KitSounds.h"
#include "platform/fx/CameraShake.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

constexpr float kExplosionLinger = 3.0f;  // seconds a slot stays taken (the smoke's life)

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Zero, tiny and non-finite vectors give the fallback instead of a division that yields NaN: (0,
// 0, 2) becomes (0, 0, 1), while (0, 0, 0) becomes `fallback`.
Vec3 unitOr(const Vec3& v, const Vec3& fallback) {
  float len = glm::length(v);
  return finite(v) && len > 1e-5f ? v / len : fallback;
}

// One unit plane shared by all marks and made on first use. Size comes from each mark's scale, so
// nothing may alter this mesh for a single mark.
const std::shared_ptr<Mesh>& markMesh() {
  static const std::shared_ptr<Mesh> mesh = primitives::plane(Vec2(1.0f), 1);
  return mesh;
}

// A hole: a black core, a ring of scorched and chipped surface with a ragged edge,
// fading to nothing at the rim, so the square it is drawn on never shows. A scuff is a
// soft smudge without the core.
std::shared_ptr<Texture> markTexture(bool melee) {
  constexpr int kSize = 64;
  std::vector<uint8_t> rgba(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples at texel centres, mapped to -1..1 with the hole at the origin: x = 0 gives u =
      // -0.984 and x = 63 gives 0.984, so the picture is symmetrical.
      float u = (x + 0.5f) / kSize * 2.0f - 1.0f, v = (y + 0.5f) / kSize * 2.0f - 1.0f;
      float r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
      // The ragged edge: a few lobes of chipping round the hole.
      float edge = 0.82f + 0.1f * std::sin(a * 5.0f + 1.3f) + 0.06f * std::sin(a * 11.0f + 0.4f);
      // Full strength up to 55% of the edge, zero from the edge outwards. The two sines keep
      // `edge` between 0.66 and 0.98, so the ring is gone before the sides of the square at r = 1.
      float ring = 1.0f - glm::smoothstep(edge * 0.55f, edge, r);
      float core = 1.0f - glm::smoothstep(0.2f, 0.3f, r);
      float shade, alpha;
      if (melee) {
        shade = 0.55f;
        alpha = 0.6f * ring * ring;
      } else {
        shade = glm::mix(0.42f, 0.02f, core);   // scorched grey round a black hole
        // The ring alone reaches 0.75 at most; taking the larger value lets the core be fully
        // opaque inside r = 0.2 and blend into the ring by r = 0.3.
        alpha = std::max(core, 0.75f * ring * ring);
      }
      uint8_t* px = &rgba[(y * kSize + x) * 4];
      px[0] = px[1] = px[2] = static_cast<uint8_t>(std::lround(255.0f * shade));
      px[3] = static_cast<uint8_t>(std::lround(255.0f * std::clamp(alpha, 0.0f, 1.0f)));
    }
  auto t = std::make_shared<Texture>(kSize, kSize, std::move(rgba), melee ? "melee scuff" : "bullet hole");
  t->repeat = false;
  return t;
}

// Each mark has a material of its own, so it can fade on its own.
std::shared_ptr<Material> markMaterial(bool melee) {
  // Both pictures are drawn once, on the first call, and shared. Only the material is new each
  // time, because fadeMarks writes to its tint.
  static const std::shared_ptr<Texture> hole = markTexture(false), scuff = markTexture(true);
  auto m = Material::make(melee ? Vec4(0.3f, 0.28f, 0.25f, 1.0f) : Vec4(0.3f, 0.29f, 0.27f, 1.0f),
                          melee ? "melee scuff" : "bullet mark");
  m->texture = melee ? scuff : hole;
  m->blend = true;
  return m;
}

// A rotation whose up is `normal`, turned about it by `spin` degrees.
Quat facing(const Vec3& normal, float spin) {
  // `normal` must have unit length. The helper axis switches when the normal is nearly vertical,
  // since the cross product of parallel vectors is zero and normalising it gives NaN. For a floor,
  // (0, 1, 0), the helper is kRight and the tangent comes out along z.
  Vec3 helper = std::fabs(normal.y) < 0.9f ? axis::kUp : axis::kRight;
  Vec3 tangent = glm::normalize(glm::cross(helper, normal));
  tangent = glm::angleAxis(glm::radians(spin), normal) * tangent;
  return lookRotation(tangent, normal);
}

// A single reference for the whole process, not one per runtime, which is why find() also compares
// the runtime before using it.
Ref<ImpactEffects>& cached() {
  static Ref<ImpactEffects> ref;
  return ref;
}

}  // namespace

// The values are positional and follow the field order of SurfaceLook: start and end colour,
// burst, speed, size, lifetime, gravity, additive, volume, clip. Reordering that struct shifts
// them. The end colours have zero alpha so particles fade out, and the empty clips are filled in
// by build().
std::array<ImpactEffects::SurfaceLook, kSurfaceKindCount> ImpactEffects::defaultLooks() {
  std::array<SurfaceLook, kSurfaceKindCount> l;
  auto& dirt = l[static_cast<int>(SurfaceKind::Dirt)];
  dirt = {{0.42f, 0.35f, 0.25f, 0.9f},
          {0.5f, 0.44f, 0.34f, 0.0f},
          14,
          2.5f,
          0.12f,
          0.8f,
          0.8f,
          false,
          0.7f,
          {}};
  auto& concrete = l[static_cast<int>(SurfaceKind::Concrete)];
  concrete = {{0.7f, 0.68f, 0.64f, 0.9f},
              {0.75f, 0.74f, 0.7f, 0.0f},
              12,
              3.0f,
              0.08f,
              0.6f,
              0.6f,
              false,
              0.7f,
              {}};
  // The one additive look, and the fastest, smallest and shortest lived: 6.0, 0.03 and 0.25
  // seconds.
  auto& metal = l[static_cast<int>(SurfaceKind::Metal)];
  metal = {{1.0f, 0.85f, 0.45f, 1.0f},
           {1.0f, 0.4f, 0.1f, 0.0f},
           10,
           6.0f,
           0.03f,
           0.25f,
           1.0f,
           true,
           0.6f,
           {}};
  auto& wood = l[static_cast<int>(SurfaceKind::Wood)];
  wood = {{0.55f, 0.4f, 0.22f, 1.0f},
          {0.5f, 0.36f, 0.2f, 0.0f},
          10,
          2.8f,
          0.05f,
          0.7f,
          1.0f,
          false,
          0.7f,
          {}};
  auto& flesh = l[static_cast<int>(SurfaceKind::Flesh)];
  flesh = {{0.5f, 0.02f, 0.02f, 1.0f},
           {0.3f, 0.0f, 0.0f, 0.0f},
           12,
           1.8f,
           0.07f,
           0.45f,
           1.0f,
           false,
           0.8f,
           {}};
  // The largest burst, 18, with the strongest gravity, 1.2, so the drops fall back soon after they
  // rise.
  auto& water = l[static_cast<int>(SurfaceKind::Water)];
  water = {{0.85f, 0.9f, 0.95f, 0.8f},
           {0.9f, 0.95f, 1.0f, 0.0f},
           18,
           3.5f,
           0.1f,
           0.7f,
           1.2f,
           false,
           0.8f,
           {}};
  return l;
}

// Uses the remembered component while it is alive, active, enabled and of this runtime; otherwise
// it searches again and remembers the result. With none in the scene the result is null, and the
// next call searches anew.
ImpactEffects* ImpactEffects::find(Runtime& runtime) {
  Ref<ImpactEffects>& ref = cached();
  if (ImpactEffects* e = ref.get(); e && e->isActiveAndEnabled() && &e->runtime() == &runtime)
    return e;
  ref = runtime.findObjectOfType<ImpactEffects>();
  return ref.get();
}

void ImpactEffects::Awake() {
  build();
}

// Counts what it makes, as buildMark does; the Fireball and Smoke objects are created directly and
// are not counted. With the default settings the total is 6 emitters + 1 holder + 64 marks + 6
// voices + 4 explosions = 81, and after that it grows only when a lost mark is replaced.
GameObject& ImpactEffects::child(const char* name) {
  ++objectsBuilt_;
  return runtime().createObject(name, &transform());
}

// Runs once; later calls return at the first line. The flag is set before any object is made, so a
// call that comes back here during the work does not build a second set. Pool sizes are read here
// alone, so changing them afterwards has no effect.
void ImpactEffects::build() {
  if (built_) return;
  built_ = true;
  // Everything is set up before any of it wakes.
  runtime().beginBuild();
  // The lower limit of 1 matters: bulletMark takes its index modulo the number of marks, and zero
  // would divide by zero. The clamped value is written back to the public field.
  maxMarks = std::clamp(maxMarks, 1, 1000);
  soundVoices = std::clamp(soundVoices, 1, 32);
  explosionSlots = std::clamp(explosionSlots, 1, 16);

  for (int k = 0; k < kSurfaceKindCount; ++k) {
    SurfaceLook& look = looks[k];
    // A clip set in the look is kept; the generated one only fills a gap.
    if (!look.clip) look.clip = kitsounds::impact(static_cast<SurfaceKind>(k));
    GameObject& o = child("Impact emitter");
    o.setName(std::string("Impact ") + surfaceName(static_cast<SurfaceKind>(k)));
    auto& p = o.addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.rateOverTime = 0.0f;
    // Hits on one kind of surface share an emitter, so it has room for eight full bursts at once:
    // 14 particles for dirt make 112.
    p.maxParticles = std::max(1, look.burst) * 8;
    p.startLifetime = look.lifetime;
    p.startSpeed = look.speed;
    p.spreadAngle = 35.0f;
    p.gravityModifier = look.gravity;
    p.startSize = look.size;
    p.endSize = look.size * 1.8f;
    p.startColor = look.startColor;
    p.endColor = look.endColor;
    p.additive = look.additive;
    emitters_[k] = p;
  }

  // The holder has to exist before the marks, because buildMark hangs each new mark under it.
  GameObject& holder = child("Bullet marks");
  markHolder_ = holder;
  marks_.resize(maxMarks);
  // Parallel to marks_: index i in both is the same mark, so the two must keep the same length.
  markAges_.assign(marks_.size(), 0.0f);
  for (auto& m : marks_) m = buildMark();

  for (int i = 0; i < soundVoices; ++i) {
    auto& source = child("Impact voice").addComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1.0f;
    source.minDistance = 2.0f;
    source.maxDistance = 200.0f;
    voices_.emplace_back(source);
  }

  if (!explosionClip) explosionClip = kitsounds::explosion();
  for (int i = 0; i < explosionSlots; ++i) {
    Explosion slot;
    // The root carries the light and the sound, with fire and smoke as its children, so
    // explosionEffect places the whole explosion by moving this one object.
    GameObject& root = child("Explosion");
    slot.root = root;
    GameObject& fireObject = runtime().createObject("Fireball", &root.transform());
    auto& fire = fireObject.addComponent<ParticleSystem>();
    fire.playOnAwake = false;
    fire.looping = false;
    fire.rateOverTime = 0.0f;
    // Twice the burst, so a slot reused while its last fire still burns has room for both.
    fire.maxParticles = std::max(1, explosionFireParticles) * 2;
    fire.startLifetime = 0.6f;
    fire.startSpeed = 5.0f;
    fire.spreadAngle = 180.0f;
    fire.emitRadius = 0.5f;
    // Negative gravity makes the fire drift upwards; the smoke below does the same more gently.
    fire.gravityModifier = -0.15f;
    fire.startSize = 1.2f;
    fire.endSize = 2.6f;
    fire.startColor = {1.0f, 0.78f, 0.35f, 1.0f};
    fire.endColor = {0.8f, 0.15f, 0.02f, 0.0f};
    fire.additive = true;
    GameObject& smokeObject = runtime().createObject("Smoke", &root.transform());
    auto& smoke = smokeObject.addComponent<ParticleSystem>();
    smoke.playOnAwake = false;
    smoke.looping = false;
    smoke.rateOverTime = 0.0f;
    smoke.maxParticles = std::max(1, explosionSmokeParticles) * 2;
    smoke.startLifetime = 2.5f;
    smoke.startSpeed = 1.6f;
    smoke.spreadAngle = 60.0f;
    smoke.emitRadius = 0.8f;
    smoke.gravityModifier = -0.04f;
    smoke.startSize = 1.5f;
    smoke.endSize = 4.5f;
    smoke.startColor = {0.22f, 0.2f, 0.19f, 0.75f};
    smoke.endColor = {0.35f, 0.34f, 0.33f, 0.0f};
    auto& light = root.addComponent<Light>(LightType::Point);
    light.color = {1.0f, 0.62f, 0.28f};
    light.intensity = 0.0f;
    light.range = explosionLightRange;
    // Dark and disabled until explosionEffect lights it; Update turns it off again after the
    // flash.
    light.setEnabled(false);
    auto& audio = root.addComponent<AudioSource>();
    audio.playOnAwake = false;
    audio.spatialBlend = 1.0f;
    audio.minDistance = 5.0f;
    audio.maxDistance = 900.0f;
    slot.fire = fire;
    slot.smoke = smoke;
    slot.light = light;
    slot.audio = audio;
    explosions_.push_back(slot);
  }
  runtime().endBuild();
}

// Makes one hidden mark, both for the first filling and to replace a lost one. The bullet material
// is a placeholder, since bulletMark assigns a new one before showing it. If the holder is gone,
// the mark hangs under this object instead.
GameObject* ImpactEffects::buildMark() {
  GameObject& m =
      runtime().createObject("Bullet mark", markHolder_ ? &markHolder_->transform() : &transform());
  ++objectsBuilt_;
  m.addComponent<MeshRenderer>(markMesh(), markMaterial(false));
  m.setActive(false);
  return &m;
}

// Takes the voices in turn, so a new sound goes to the one used longest ago. If that voice is gone
// the sound is dropped, but the index has already moved on, so the next call tries another.
// lastVoice_ changes only when a sound was started.
void ImpactEffects::playAt(const Vec3& point, const std::shared_ptr<AudioClip>& clip,
                           float volume) {
  if (!clip || voices_.empty()) return;
  int i = nextVoice_;
  nextVoice_ = (nextVoice_ + 1) % static_cast<int>(voices_.size());
  AudioSource* voice = voices_[i].get();
  if (!voice) return;
  voice->transform().setPosition(point);
  voice->playOneShot(clip, std::clamp(volume, 0.0f, 1.0f));
  lastVoice_ = i;
}

SurfaceKind ImpactEffects::impactEffect(const Collider* collider, const Vec3& point, bool npcShot,
                                        bool melee, const Vec3& normal) {
  build();
  SurfaceKind kind = surfaceOf(collider);
  lastSurface_ = kind;
  // Checked after the surface is recorded, so lastSurface_ and the return value are right even
  // when no effect is shown.
  if (!finite(point)) {
    log::warn("ImpactEffects: impact at a point that is not a number; no effect");
    return kind;
  }
  Vec3 n = unitOr(normal, axis::kUp);
  const SurfaceLook& look = looks[static_cast<int>(kind)];
  if (ParticleSystem* p = emitters_[static_cast<int>(kind)].get()) {
    // Raised 2 cm along the normal so the burst starts clear of the surface.
    p->transform().setPositionAndRotation(point + n * 0.02f, kIdentityRotation);
    // A splash rises whatever the angle of the shot.
    p->emitDirection = kind == SurfaceKind::Water ? axis::kUp : n;
    // Halved for soldiers by default and halved again for a blow: metal's 10 become 5, then 2.5,
    // which lround takes to 3. The floor below makes at least one particle appear, even for a look
    // with a burst of 0.
    float count = static_cast<float>(std::max(0, look.burst)) * (npcShot ? npcBurstFactor : 1.0f);
    if (melee) count *= 0.5f;
    p->emit(std::max(1, static_cast<int>(std::lround(count))));
  }
  // Flesh and water keep their own sound under a blow; other surfaces give the thud, at the volume
  // of their look.
  bool thud = melee && kind != SurfaceKind::Flesh && kind != SurfaceKind::Water;
  float volume = look.volume * (npcShot ? npcBurstFactor : 1.0f);
  playAt(point, thud ? kitsounds::meleeHit() : look.clip, volume);
  return kind;
}

// Takes the next mark in the ring, moves it onto the struck object and restarts its age. Rejected
// hits return before the index advances, so they do not use up a mark.
bool ImpactEffects::bulletMark(const RaycastHit& hit, bool melee) {
  build();
  if (!hit.collider || !hit.gameObject || hit.collider->isTrigger()) return false;
  SurfaceKind kind = surfaceOf(hit.collider);
  if (kind == SurfaceKind::Flesh || kind == SurfaceKind::Water) return false;
  if (!finite(hit.point)) return false;
  Vec3 n = unitOr(hit.normal, axis::kUp);

  int i = nextMark_;
  nextMark_ = (nextMark_ + 1) % static_cast<int>(marks_.size());
  // Marks are children of what they hit and are destroyed along with it. A mark awaiting
  // destruction can still be reached through its reference, so destroyPending is tested as well as
  // null.
  GameObject* m = marks_[i].get();
  if (!m || m->destroyPending()) {
    // It went with the object it was stuck to.
    m = buildMark();
    marks_[i] = m;
  }
  // A reused mark may still be showing at its old place, so it is hidden until it has been moved
  // and restyled.
  m->setActive(false);
  Transform& onto = hit.gameObject->transform();
  // The parent is set before the pose and the scale: the pose is given in world space, and the
  // scale below is worked out against this parent.
  m->transform().setParent(&onto, false);
  // The 4 mm lift keeps the mark from flickering against the surface it lies on, and the random
  // spin hides that all holes share one picture.
  m->transform().setPositionAndRotation(hit.point + n * 0.004f,
                                        facing(n, Random::range(0.0f, 360.0f)));
  // The mark keeps its size on a scaled object.
  float size = melee ? meleeMarkSize : markSize;
  // Dividing by the parent's scale cancels it: 0.06 on an object scaled by 2 becomes a local 0.03.
  // The absolute value covers mirrored objects, and the floor prevents division by zero on a
  // flattened one.
  Vec3 parentScale = glm::max(glm::abs(onto.lossyScale()), Vec3(1e-4f));
  m->transform().setLocalScale(Vec3(size) / parentScale);
  // A new material also brings back full opacity; the old one may have been faded almost to
  // nothing.
  if (auto* renderer = m->getComponent<MeshRenderer>()) renderer->material = markMaterial(melee);
  markAges_[i] = 0.0f;
  m->setActive(true);
  return true;
}

void ImpactEffects::tracers(const Vec3& direction, const Vec3& origin, float length,
                            float underwaterLength, bool submerged) {
  float reach = submerged ? underwaterLength : length;
  // Zero serves as the sign of an unusable direction, which the next line turns away together with
  // a bad origin or a length that is not positive.
  Vec3 d = unitOr(direction, Vec3(0.0f));
  if (!finite(origin) || !std::isfinite(reach) || reach <= 0.0f || d == Vec3(0.0f)) return;
  runtime().system<Renderer>().addTracer(origin, origin + d * reach, tracerColor,
                                         std::max(0.0f, tracerSeconds));
}

// Takes the next slot without asking whether it has finished, so with four slots a fifth explosion
// in quick succession moves and restarts the first.
void ImpactEffects::explosionEffect(const Vec3& position) {
  build();
  if (!finite(position) || explosions_.empty()) return;
  Explosion& slot = explosions_[nextExplosion_];
  nextExplosion_ = (nextExplosion_ + 1) % static_cast<int>(explosions_.size());
  GameObject* root = slot.root.get();
  if (!root) return;
  root->transform().setPosition(position);
  if (ParticleSystem* fire = slot.fire.get()) fire->emit(std::max(0, explosionFireParticles));
  if (ParticleSystem* smoke = slot.smoke.get()) smoke->emit(std::max(0, explosionSmokeParticles));
  if (Light* light = slot.light.get()) {
    light->intensity = explosionLightIntensity;
    light->range = explosionLightRange;
    light->setEnabled(true);
  }
  if (AudioSource* audio = slot.audio.get())
    audio->playOneShot(explosionClip, std::clamp(explosionVolume, 0.0f, 1.0f));
  // An age of zero marks the slot as running, and Update starts counting from here.
  slot.age = 0.0f;
  // Distance is measured from the object that carries the shake, and one exactly at shakeRadius
  // still shakes.
  if (CameraShake* shake = explosionShake.get())
    if (glm::length(shake->transform().position() - position) <= shakeRadius) shake->shake();
}

void ImpactEffects::Update() {
  float dt = runtime().time().deltaTime();
  fadeMarks(dt);
  for (Explosion& slot : explosions_) {
    if (slot.age < 0.0f) continue;
    slot.age += dt;
    if (Light* light = slot.light.get(); light && light->enabled()) {
      // The floor keeps the division below from dividing by zero. With the defaults, the light at
      // 0.07 seconds of 0.35 has 80% of its intensity left, 6.4 of 8.
      float flash = std::max(1e-3f, explosionFlashSeconds);
      if (slot.age >= flash) {
        light->intensity = 0.0f;
        light->setEnabled(false);
      } else {
        light->intensity = explosionLightIntensity * (1.0f - slot.age / flash);
      }
    }
    // Back to idle, which is what explosionsRunning looks at; the smoke, at 2.5 seconds, has gone
    // by then.
    if (slot.age >= kExplosionLinger) slot.age = -1.0f;
  }
}

// A mark stays as it was made for its life less the fade, then fades out and is put away.
void ImpactEffects::fadeMarks(float dt) {
  // The fade can't be longer than the life. With 40 and 8 seconds a mark is opaque up to 32; at 36
  // there are 4 left, so alpha is 0.5. A fade of 0 keeps it opaque until it vanishes.
  const float life = std::max(0.1f, markSeconds), fade = std::clamp(markFadeSeconds, 0.0f, life);
  for (std::size_t i = 0; i < marks_.size() && i < markAges_.size(); ++i) {
    GameObject* m = marks_[i].get();
    // The mark's own active flag says whether it is in use; hidden ones do not age.
    if (!m || !m->activeSelf()) continue;
    markAges_[i] += dt;
    auto* renderer = m->getComponent<MeshRenderer>();
    if (markAges_[i] >= life) {
      // Only hidden: it stays attached to the struck object until bulletMark reuses it.
      m->setActive(false);
      continue;
    }
    float left = life - markAges_[i];
    if (renderer && renderer->material) renderer->material->tint.a = fade > 0.0f ? std::min(1.0f, left / fade) : 1.0f;
  }
}

ParticleSystem* ImpactEffects::emitter(SurfaceKind kind) const {
  return emitters_[static_cast<int>(kind)].get();
}

// Looks at each mark's own flag, so a mark on an inactive parent still counts.
int ImpactEffects::marksShown() const {
  int n = 0;
  for (const auto& m : marks_)
    if (GameObject* o = m.get(); o && o->activeSelf()) ++n;
  return n;
}

// Null for an index out of range, and also for a mark that was destroyed with its object and not
// yet replaced.
GameObject* ImpactEffects::mark(int i) const {
  return i >= 0 && i < static_cast<int>(marks_.size()) ? marks_[i].get() : nullptr;
}

int ImpactEffects::explosionsRunning() const {
  int n = 0;
  for (const Explosion& e : explosions_) n += e.age >= 0.0f ? 1 : 0;
  return n;
}

Light* ImpactEffects::explosionLight(int slot) const {
  return slot >= 0 && slot < static_cast<int>(explosions_.size()) ? explosions_[slot].light.get()
                                                                  : nullptr;
}

// Null until a first sound has been started, as lastVoice_ begins at -1.
AudioSource* ImpactEffects::lastVoice() const {
  return lastVoice_ >= 0 ? voices_[lastVoice_].get() : nullptr;
}

}  // namespace rl
