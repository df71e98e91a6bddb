#pragma once
// How the navmesh is voxelised and what kind of walker it is built for. The defaults fit
// a soldier on foot; a map wider than one tile is built tile by tile.
namespace rl {

struct NavBuildSettings {
  // Voxel size. Walls are kept ceil(radius / cellSize) cells away, 0.6 m here; finer
  // cells fit narrower gaps but a mission map then takes several times longer to build.
  float cellSize = 0.3f;
  float cellHeight = 0.1f;

  // The walker.
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;   // steps and kerbs
  float agentMaxSlope = 45.0f;  // degrees

  // Regions smaller than this (in cells along a side) are dropped; below the merge size
  // they are folded into a neighbour.
  float regionMinSize = 8.0f;
  float regionMergeSize = 20.0f;

  // Polygon outline simplification.
  float edgeMaxLength = 12.0f;  // metres; 0 leaves edges as long as they come
  float edgeMaxError = 1.3f;    // cells
  int vertsPerPoly = 6;

  // Height detail: how densely the surface is sampled (in cells) and how far it may stray (in cell heights).
  float detailSampleDistance = 6.0f;
  float detailSampleMaxError = 1.0f;

  // Side of a tile in metres. A map that fits in one tile is built as a single tile.
  float tileSize = 32.0f;

  // Agents the crowd can hold at once.
  int maxAgents = 128;
};

}  // namespace rl
