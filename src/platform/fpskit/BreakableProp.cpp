/*
 * Prepares hidden pieces in Awake and swaps them for the prop when its hit points are used up.
 * Damage from a message or from a kit hit runs through ApplyDamage into breakApart, which acts
 * once. The prop's own object stays active after the break, so its AudioSource can still play the
 * crash, while the pieces are detached and destroyed on their own timer.
 */
#include "platform/fpskit/BreakableProp.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/KitBlast.h"
#include "platform/fpskit/KitSounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace rl {

void BreakableProp::Awake() {
  if (!breakClip) breakClip = kitsounds::breakage();
  if (!getComponent<AudioSource>()) {
    auto& source = gameObject().addComponent<AudioSource>(nullptr, false);
    source.spatialBlend = 1.0f;
    source.maxDistance = 120.0f;
  }
  buildPieces();
}

void BreakableProp::buildPieces() {
  if (pieceCount < 1 || pieceCount > 12) {
    log::warn("BreakableProp '{}': {} pieces asked for; using {}", name(), pieceCount,
              std::clamp(pieceCount, 1, 12));
    pieceCount = std::clamp(pieceCount, 1, 12);
  }
  // Pieces take the prop's size and colour: a grid of chunks filling its bounds.
  Vec3 size(0.5f);
  Vec3 centre(0.0f);
  std::shared_ptr<Material> material;
  if (auto* renderer = getComponent<MeshRenderer>(); renderer && renderer->mesh) {
    size = glm::max(renderer->mesh->boundsMax() - renderer->mesh->boundsMin(), Vec3(0.05f));
    centre = renderer->mesh->boundsCenter();
    material = renderer->material;
  }
  // From here on size is in world units, so the chunks match the prop as it appears in the scene.
  size *= glm::abs(transform().lossyScale());
  if (!material) material = Material::make({0.5f, 0.38f, 0.22f, 1.0f}, "wood");
  // Smallest cube grid with room for the pieces: 4 has a cube root of about 1.59, which rounds up
  // to 2 cells a side. Piece 3 then gets x 1, y 1, z 0 and the cell centre (0.25, 0.25, -0.25) as
  // fractions of size.
  int across = std::max(1, static_cast<int>(std::ceil(std::cbrt(static_cast<float>(pieceCount)))));
  Vec3 chunk = size / static_cast<float>(across) * 0.9f;
  auto mesh = primitives::box(chunk);

  runtime().beginBuild();
  for (int i = 0; i < pieceCount; ++i) {
    int x = i % across, y = (i / across) % across, z = i / (across * across);
    Vec3 cell = (Vec3(x, y, z) + 0.5f) / static_cast<float>(across) - 0.5f;
    GameObject& piece = runtime().createObject(name() + " piece", &transform());
    piece.setLayer(gameObject().layer());
    piece.transform().setPosition(transform().transformPoint(centre) +
                                  transform().rotation() * (cell * size));
    piece.transform().setRotation(transform().rotation());
    // Cancels the scale inherited from the prop, which the mesh size already includes: under a
    // prop scaled by 2 the piece gets 0.5. The floor avoids a division by zero.
    piece.transform().setLocalScale(Vec3(1.0f) /
                                    glm::max(glm::abs(transform().lossyScale()), Vec3(1e-4f)));
    piece.addComponent<MeshRenderer>(mesh, material);
    piece.addComponent<BoxCollider>(chunk);
    auto& body = piece.addComponent<Rigidbody>();
    // Mass follows volume at 400 per cubic metre, with a floor for thin chunks: a cube of 0.225 m
    // comes to about 4.6 kg.
    body.setMass(std::max(0.2f, chunk.x * chunk.y * chunk.z * 400.0f));
    piece.setActive(false);
    pieces_.emplace_back(piece);
  }
  runtime().endBuild();
}

void BreakableProp::ApplyDamage(float damage) {
  if (broken_ || !usableDamage(damage, "BreakableProp")) return;
  hitPoints -= damage;
  if (hitPoints <= 0.0f) breakApart();
}

void BreakableProp::onKitDamage(const KitDamage& hit) {
  ApplyDamage(hit.damage);
}

void BreakableProp::breakApart() {
  if (broken_) return;
  broken_ = true;
  hitPoints = 0.0f;
  // Goes before the pieces wake, otherwise they would start inside the prop's own colliders and be
  // thrown out by the overlap.
  for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(false);
  if (auto* renderer = getComponent<MeshRenderer>()) renderer->setEnabled(false);
  Vec3 centre = transform().position();
  for (const Ref<GameObject>& ref : pieces_) {
    GameObject* piece = ref.get();
    if (!piece) continue;
    piece->transform().setParent(nullptr, true);
    piece->setActive(true);
    if (auto* body = piece->getComponent<Rigidbody>()) {
      Vec3 away = piece->transform().position() - centre;
      float len = glm::length(away);
      // A piece sitting right at the centre has no outward direction, so it goes straight up.
      Vec3 dir = len > 1e-3f ? away / len : axis::kUp;
      dir = glm::normalize(dir + Vec3(0.0f, 0.6f, 0.0f));
      // A velocity change ignores mass, so big and small chunks burst alike: 1.2 gives between
      // 0.84 and 1.56 m/s.
      body->addForce(dir * pieceImpulse * Random::range(0.7f, 1.3f), ForceMode::VelocityChange);
    }
    runtime().destroy(*piece, std::max(0.0f, pieceLifetime));
  }
  if (auto* source = getComponent<AudioSource>(); source && breakClip)
    source->playOneShot(breakClip, std::clamp(breakVolume, 0.0f, 1.0f));
}

}  // namespace rl
