/*
 * Keeps a mesh's vertices, triangle indices and optional sections in CPU arrays that stay
 * consistent with each other. Index lists handed in are checked against the vertex count, so
 * stored triangles can be followed without further checks. The methods that alter the data end in
 * changed(), which bumps the version and rebuilds the bounds. Call set() before setSections(),
 * because ranges are checked against the triangles already stored and set() clears the old
 * sections.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace rl {

void Mesh::set(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  // A trailing partial triangle is cut off without a warning, so 8 indices become 6 and the loop
  // below can read i + 2.
  indices.resize(indices.size() / 3 * 3);
  std::vector<uint32_t> kept;
  kept.reserve(indices.size());
  std::size_t dropped = 0;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    if (indices[i] < vertices_.size() && indices[i + 1] < vertices_.size() &&
        indices[i + 2] < vertices_.size())
      kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    else
      ++dropped;
  }
  if (dropped)
    log::warn("render: mesh '{}' had {} triangles with indices past its {} vertices; dropped",
              name_, dropped, vertices_.size());
  indices_ = std::move(kept);
  // Section ranges and coarse indices refer to the old arrays, so they can't outlive them.
  sections_.clear();
  coarseIndices_.clear();
  changed();
}

void Mesh::setVertices(std::vector<Vertex> vertices) {
  // An equal count keeps every stored index valid, fine and coarse alike.
  if (vertices.size() != vertices_.size()) {
    log::warn("render: mesh '{}' was given {} vertices for its {}; kept as it was", name_, vertices.size(),
              vertices_.size());
    return;
  }
  vertices_ = std::move(vertices);
  changed();
}

void Mesh::setSections(std::vector<MeshSection> sections, std::vector<uint32_t> coarseIndices) {
  // One index out of range, or a length that isn't a multiple of three, discards the whole coarse
  // list.
  const bool coarseFits = std::all_of(coarseIndices.begin(), coarseIndices.end(),
                                      [&](uint32_t i) { return i < vertices_.size(); }) &&
                          coarseIndices.size() % 3 == 0;
  if (!coarseFits) {
    log::warn("render: mesh '{}' had coarse triangles past its {} vertices; drawn at full detail", name_,
              vertices_.size());
    coarseIndices.clear();
  }
  // The 64-bit parameters stop the sum from wrapping: in 32 bits, first 4294967295 plus count 3
  // would come out as 2 and pass.
  const auto within = [](uint64_t first, uint64_t count, std::size_t size) {
    return first + count <= size && first % 3 == 0 && count % 3 == 0;
  };
  std::size_t dropped = 0;
  std::erase_if(sections, [&](MeshSection& s) {
    // A bad coarse range costs the section only its coarse form; the section itself goes only if
    // its fine range is bad or empty.
    if (!within(s.coarseFirst, s.coarseCount, coarseIndices.size())) {
      s.coarseCount = 0;
      ++dropped;
    }
    const bool bad = s.count == 0 || !within(s.first, s.count, indices_.size());
    dropped += bad ? 1 : 0;
    return bad;
  });
  if (dropped) log::warn("render: mesh '{}' had {} sections (or coarse ranges) outside its triangles; dropped", name_, dropped);
  sections_ = std::move(sections);
  coarseIndices_ = std::move(coarseIndices);
  changed();
}

void Mesh::append(const Mesh& other, const Mat4& transform) {
  auto base = static_cast<uint32_t>(vertices_.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
  // 0) turns to (0.5, 1, 0) before normalising.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (Vertex v : other.vertices_) {
    v.position = Vec3(transform * Vec4(v.position, 1.0f));
    Vec3 n = normalMatrix * v.normal;
    float len = glm::length(n);
    v.normal = len > 0.0f ? n / len : Vec3(0, 1, 0);
    vertices_.push_back(v);
  }
  for (uint32_t i : other.indices_) indices_.push_back(base + i);
  changed();
}

void Mesh::setColor(const Vec4& color) {
  for (Vertex& v : vertices_) v.color = color;
  changed();
}

void Mesh::recalculateNormals() {
  std::vector<Vec3> sums(vertices_.size(), Vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const Vec3& a = vertices_[indices_[i]].position;
    const Vec3& b = vertices_[indices_[i + 1]].position;
    const Vec3& c = vertices_[indices_[i + 2]].position;
    // Clockwise front faces (left-handed world): (b - a) x (c - a) points outwards.
    Vec3 n = glm::cross(b - a, c - a);
    // The cross product is twice the triangle's area long, so summing it unnormalised gives large
    // triangles more weight.
    for (int k = 0; k < 3; ++k) sums[indices_[i + k]] += n;
  }
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    float len = glm::length(sums[i]);
    vertices_[i].normal = len > 1e-12f ? sums[i] / len : Vec3(0, 1, 0);
  }
  changed();
}

TriangleSoup Mesh::toTriangleSoup(const Mat4& transform) const {
  TriangleSoup soup;
  soup.vertices.reserve(vertices_.size());
  for (const Vertex& v : vertices_) soup.vertices.push_back(Vec3(transform * Vec4(v.position, 1.0f)));
  soup.indices = indices_;
  return soup;
}

void Mesh::changed() {
  ++version_;
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = Vec3(0.0f);
    return;
  }
  // Starting from a real vertex matters: starting from zero would stretch the box to the origin.
  boundsMin_ = boundsMax_ = vertices_.front().position;
  for (const Vertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

}  // namespace rl
