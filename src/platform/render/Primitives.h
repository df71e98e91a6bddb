#pragma once
// Procedural meshes: the game has no modelled art, so buildings, soldiers, props and the
// ground are assembled from these. All are centred on the origin unless said otherwise;
// front faces wind clockwise seen from outside (left-handed world).
#include "platform/render/Mesh.h"

#include <functional>
#include <memory>
#include <vector>

namespace rl::primitives {

std::shared_ptr<Mesh> box(const Vec3& size = Vec3(1.0f));
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Height is the full length along y, caps included (at least 2 * radius).
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                              int capRings = 6);
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1.0f, int segments = 20);
// Base at y = -height/2, apex at +height/2.
std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 20);
// A flat grid in x/z facing +y.
std::shared_ptr<Mesh> plane(const Vec2& size = Vec2(10.0f), int subdivisions = 1);

using HeightFunction = std::function<float(float x, float z)>;
using ColorFunction = std::function<Vec4(const Vec3& position, const Vec3& normal)>;
// Cells a side of the patches a terrain is drawn in (see MeshSection).
inline constexpr int kTerrainPatchCells = 16;
// A heightfield of columns x rows cells of `cellSize`, its corner at `origin`; the
// height is sampled at every grid point. Normals come from the neighbouring heights. It is
// drawn in patches of kTerrainPatchCells, each with coarse triangles for far away.
std::shared_ptr<Mesh> terrain(int columns, int rows, float cellSize, const HeightFunction& height,
                              const Vec3& origin = Vec3(0.0f), const ColorFunction& color = {});
// The same from (columns+1) x (rows+1) heights, row by row along +z. A grid of the wrong
// size is logged and read as flat where heights are missing.
std::shared_ptr<Mesh> terrain(int columns, int rows, float cellSize, const std::vector<float>& heights,
                              const Vec3& origin = Vec3(0.0f), const ColorFunction& color = {});

}  // namespace rl::primitives
