#pragma once
// Triangles on the CPU (position, normal, uv, colour; 32-bit indices). The GPU copy is
// made lazily by the backend the first time the mesh is drawn, and again after a change.
#include "platform/core/Geometry.h"
#include "platform/core/Math.h"
#include "platform/render/GpuHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rl {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0.0f};
  Vec4 color{1.0f};
};

// A part of a large mesh with bounds of its own (a patch of ground), so a view draws only
// the parts it sees: a range of indices(), and optionally a range of coarseIndices() that
// covers the same ground with fewer triangles, for when it is far away.
struct MeshSection {
  uint32_t first = 0, count = 0;
  uint32_t coarseFirst = 0, coarseCount = 0;  // none when the count is 0
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};      // local space
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  // Replaces the contents (and drops the sections); indices that point past the vertices
  // are dropped with a warning.
  void set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
  // New vertices for the same triangles and sections (recolouring, moving the ground).
  // Ignored, with a warning, when the count differs.
  void setVertices(std::vector<Vertex> vertices);
  // Splits the triangles into sections, each drawn only when in view. A section whose
  // range lies outside the indices (or whose coarse range lies outside `coarseIndices`,
  // or points past the vertices) is dropped with a warning; with no sections left the
  // mesh is drawn whole. The coarse triangles are for drawing only: colliders and the
  // navigation mesh see indices() alone.
  void setSections(std::vector<MeshSection> sections, std::vector<uint32_t> coarseIndices = {});
  const std::vector<MeshSection>& sections() const { return sections_; }
  const std::vector<uint32_t>& coarseIndices() const { return coarseIndices_; }
  // Appends another mesh moved by `transform` (building compound meshes).
  void append(const Mesh& other, const Mat4& transform = Mat4(1.0f));
  // Sets every vertex colour (meshes are often tinted per vertex for cheap variety).
  void setColor(const Vec4& color);
  // Smooth normals from the triangles (area weighted).
  void recalculateNormals();

  // Local-space bounds, for culling.
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }
  Vec3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
  float boundsRadius() const { return glm::length(boundsMax_ - boundsMin_) * 0.5f; }

  // The triangles alone, for physics colliders and the navmesh builder.
  TriangleSoup toTriangleSoup(const Mat4& transform = Mat4(1.0f)) const;

  // Bumped on every change so the backend knows to upload again.
  uint64_t version() const { return version_; }
  std::unique_ptr<GpuHandle>& gpu() const { return gpu_; }

 private:
  void changed();

  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<MeshSection> sections_;
  std::vector<uint32_t> coarseIndices_;
  Vec3 boundsMin_{0.0f};
  Vec3 boundsMax_{0.0f};
  uint64_t version_ = 1;
  mutable std::unique_ptr<GpuHandle> gpu_;
};

}  // namespace rl
