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

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  // Replaces the contents; indices that point past the vertices are dropped with a warning.
  void set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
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
  Vec3 boundsMin_{0.0f};
  Vec3 boundsMax_{0.0f};
  uint64_t version_ = 1;
  mutable std::unique_ptr<GpuHandle> gpu_;
};

}  // namespace rl
