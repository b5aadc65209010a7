// The static renderers of a scene merged into few draws. Pieces of the same look (a material told
// apart from the others by everything but its colour, which goes into the vertices) are cut into
// square cells of the ground plane; neighbouring cells reached by the same lamps are then joined
// into one mesh, each cell a run of its indices with its own box. A frame draws a join as runs of
// cells the camera sees and the same lamps reach (one run while the lamps are as they were when it
// was joined), so a lamp switched on or carried about later still lights just the cells it reaches.
// Blended looks stay one mesh per material and cell: they are drawn furthest first.
#pragma once

#include "engine/render/culling.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <memory>
#include <span>
#include <vector>

namespace hh {

struct StaticPiece {
  const Mesh* mesh;
  Mat4 transform{1};
  const Material* material;
  int layer = 0;
};

struct StaticBatch {
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> mesh;
  int layer = 0;
  bool baked = false;  // the baked lamps' light is in its vertices
  Bounds bounds;              // round every cell
  std::vector<Bounds> cells;  // the box of each cell's own geometry
  std::vector<uint32_t> cellStarts;  // the index where each cell's triangles begin
};

// What one frame draws of a batch: runs of its cells, each starting and ending with a cell the
// camera sees, all the seen ones reached by the same of the lights it evaluates (bit i: lights[i],
// those set in `evaluated`; a baked batch leaves out the lamps in its vertices, which would only
// part its runs), but for small runs that ride along with a neighbour (kRideAlongTriangles);
// distance is from the eye to the nearest seen cell's centre.
// A run of at most this many triangles joins a neighbour whose lamps include its own or are
// included in them, lit by all of them.
inline constexpr uint32_t kRideAlongTriangles = 48;

struct BatchRun {
  uint32_t firstIndex = 0, indexCount = 0;
  uint32_t lightMask = 0;
  float distance = 0;
};


// One look's geometry in one cell, before the joins; its mesh may be replaced (baked) meanwhile.
struct StaticUnit {
  Material look;                      // colour white unless blended
  const Material* blended = nullptr;  // a blended look's own material
  int layer = 0;
  std::vector<bool> lamps;  // which of the lamps reach it
  int x = 0, z = 0;
  std::shared_ptr<Mesh> mesh;
  bool baked = false;
};

// lamps: the lights whose reach tells the cells apart (directional ones reach every cell alike).
std::vector<StaticUnit> CutStaticPieces(std::span<const StaticPiece> pieces, float cellSize,
                                        std::span<const LightData> lamps);
std::vector<StaticBatch> JoinStaticUnits(std::vector<StaticUnit> units);
// The shadow casters among the units as the shadow maps draw them, where looks do not matter: a
// block's cells in one mesh, each cell with every look in it, in rows, so that a map draws the rows
// of cells it sees. Flat things on the ground are left out: they shadow nothing, and the ground is
// most of a map's pixels.
std::vector<StaticBatch> JoinShadowCasters(std::vector<StaticUnit> units);
inline std::vector<StaticBatch> BuildStaticBatches(std::span<const StaticPiece> pieces, float cellSize,
                                                   std::span<const LightData> lamps) {
  return JoinStaticUnits(CutStaticPieces(pieces, cellSize, lamps));
}

void RunsToDraw(const StaticBatch& batch, const LightData* lights, int lightCount, uint32_t evaluated,
                const Frustum& frustum, Vec3 eye, std::vector<BatchRun>* runs);
// Runs of cells the frustum sees, each as many cells next to each other in the indices as it can.
void SeenRuns(const StaticBatch& batch, const Frustum& frustum, std::vector<BatchRun>* runs);
// The same for any mesh cut into cells: the box round all of them, each cell's box in the world and
// first index, and the mesh's index count.
void RunsToDraw(const Bounds& all, std::span<const Bounds> cells, std::span<const uint32_t> cellStarts, uint32_t end,
                const LightData* lights, int lightCount, uint32_t evaluated, const Frustum& frustum, Vec3 eye,
                std::vector<BatchRun>* runs);

}  // namespace hh
