#include "scenes/GroundCover.h"

#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace rl {

void GroundCover::cover(float snow) {
  snow = std::isfinite(snow) ? std::clamp(snow, 0.0f, 1.0f) : 0.0f;
  MeshRenderer* renderer = gameObject().getComponent<MeshRenderer>();
  if (!renderer || !renderer->mesh) return;
  Mesh& mesh = *renderer->mesh;
  std::vector<Vertex> vertices = mesh.vertices();
  if (bare_.size() != vertices.size()) {
    // First use, or the mesh was replaced: what it shows now is the bare ground.
    bare_.clear();
    for (const Vertex& v : vertices) bare_.push_back(v.color);
  }
  if (snow == snow_ && snow == 0.0f) return;
  const Vec4 white(0.92f, 0.94f, 0.98f, 1.0f), shadowed(0.80f, 0.85f, 0.94f, 1.0f);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    float flat = glm::smoothstep(0.78f, 0.93f, v.normal.y);
    // Thinner where the wind sweeps it: a soft, uneven wash over the slopes.
    float wind = std::sin(v.position.x * 0.043f + v.position.z * 0.021f) * std::sin(v.position.z * 0.037f - 0.8f);
    float amount = snow * flat * (0.93f + 0.07f * wind);
    Vec4 drift = glm::mix(shadowed, white, std::clamp(v.normal.y * 1.2f - 0.1f, 0.0f, 1.0f));
    vertices[i].color = glm::mix(bare_[i], drift, amount);
  }
  mesh.setVertices(std::move(vertices));
  snow_ = snow;
}

}  // namespace rl
