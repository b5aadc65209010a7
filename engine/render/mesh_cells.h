// Cutting static geometry into square cells of the ground plane (x and z), so that a draw covers one
// cell and is lit only by the lamps that reach that cell instead of every lamp of the house. Parts no
// wider than a cell go whole into the cell of their centre; wider ones are sliced along the cell
// lines, their vertices' attributes interpolated, so the pixels stay those of the uncut mesh.
#pragma once

#include "engine/render/mesh.h"

#include <memory>
#include <span>
#include <vector>

namespace hh {

struct MeshCell {
  int x = 0, z = 0;  // the cell covers [x, x + 1) * size by [z, z + 1) * size
  std::shared_ptr<Mesh> mesh;
};

// The parts, each moved by its transform, as one mesh per cell that holds any; in cell order.
std::vector<MeshCell> CutIntoCells(std::span<const MeshPart> parts, float cellSize);

}  // namespace hh
