// The static renderers of a scene merged into few draws. Pieces of the same look (a material told
// apart from the others by everything but its colour, which goes into the vertices) are cut into
// square cells of the ground plane; neighbouring cells reached by the same lamps are then joined
// into one mesh, which keeps every cell's own box so the camera and the lamps still see cells.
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
  Bounds bounds;              // round every cell
  std::vector<Bounds> cells;  // the box of each cell's own geometry
};

// lamps: the lights whose reach tells the cells apart (directional ones reach every cell alike).
std::vector<StaticBatch> BuildStaticBatches(std::span<const StaticPiece> pieces, float cellSize,
                                            std::span<const LightData> lamps);

}  // namespace hh
