#pragma once
// Built navigation meshes kept on disk, one file per input: the same level geometry with
// the same build settings loads its mesh instead of voxelising it again. A file is named
// by a hash of its input, so a changed map or setting simply misses; a file that was
// cut short, altered or written by another build is found out when read, reported, and
// built again. Internal to platform/nav.
#include "platform/core/Geometry.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavWorld.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace rl {

class NavMeshCache {
 public:
  explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The hash of everything the mesh is built from: the triangles and the settings that
  // shape the mesh (not the crowd's size).
  static uint64_t keyOf(const TriangleSoup& geometry, const NavBuildSettings& settings);
  std::filesystem::path fileFor(uint64_t key) const;

  // The mesh kept for `key`, with the summary it was built with in `result`. Null when
  // there is none; null with `damage` saying why when the file is there but unusable.
  NavMeshPtr load(uint64_t key, NavBuildResult& result, std::string& damage) const;
  // Writes the mesh for `key` (to a temporary file renamed into place, so a reader never
  // sees half a file) and keeps at most `kKeptFiles` meshes in the folder. False, with
  // the reason logged, when it could not be written.
  bool store(uint64_t key, const dtNavMesh& mesh, const NavBuildResult& result) const;

  static constexpr int kKeptFiles = 24;

 private:
  std::filesystem::path folder_;
};

}  // namespace rl
