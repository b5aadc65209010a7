// Texture coordinates for surfaces that repeat by size. Each vertex takes the coordinates of its place
// on the box face its normal points most along, in world units over the tiling, so that a 20 m wall
// shows bricks of the same size as a 2 m one and the parts of one wall line up. The picture stands
// upright on walls (its top up, its columns to the right of someone facing the wall). With a tiling
// of 0 the picture covers each face of the unit mesh once instead (a window pane).
#pragma once

#include "engine/render/mesh.h"

#include <memory>

namespace hh {

// A copy of the mesh with its coordinates made for its place in the world (toWorld).
std::shared_ptr<Mesh> WithSurfaceCoordinates(const Mesh& mesh, const Mat4& toWorld, float tiling);

}  // namespace hh
