// Culling for the render service: world boxes of meshes, the camera's view volume, and which
// lights reach a box. A box the camera cannot see is not drawn; a lamp whose reach ends short of a
// box is not evaluated for its pixels. Depends on engine/math and LightData (device.h).
#pragma once

#include "engine/math/math.h"
#include "engine/render/device.h"

#include <array>

namespace hh {

struct Bounds {
  Vec3 min{0, 0, 0}, max{0, 0, 0};
  Vec3 Center() const { return (min + max) * 0.5f; }
  // The box round this one moved by transform.
  Bounds Transformed(const Mat4& transform) const;
};

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  bool Sees(const Bounds& box) const;
  // Whether it sees any of the space the box sweeps through on its way to `to`, a scaled copy of it
  // (the shadow of the box: moved along the sun's way, or pushed away from a lamp).
  bool SeesSweep(const Bounds& box, const Bounds& to) const;

 private:
  std::array<Vec4, 6> planes_;  // inside where dot(plane, (p, 1)) >= 0
};

// True if the light can add anything to a point in the box: always for a directional light; a lamp
// within its range, a spot within its range and its cone.
bool Reaches(const LightData& light, const Bounds& box);

// Bit i set where lights[i] reaches the box.
uint32_t LightMaskFor(const LightData* lights, int count, const Bounds& box);

}  // namespace hh
