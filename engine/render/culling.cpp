#include "engine/render/culling.h"

#include <algorithm>
#include <cmath>

namespace hh {

Bounds Bounds::Transformed(const Mat4& m) const {
  // The centre moves; the half extents grow by the absolute value of the rotation and scale.
  const Vec3 center = Vec3(m * Vec4(Center(), 1));
  const Vec3 half = (max - min) * 0.5f;
  Vec3 extent{0, 0, 0};
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vec3(m[axis])) * half[axis];
  return {center - extent, center + extent};
}

Frustum::Frustum(const Mat4& vp) {
  const Vec4 row0{vp[0][0], vp[1][0], vp[2][0], vp[3][0]};
  const Vec4 row1{vp[0][1], vp[1][1], vp[2][1], vp[3][1]};
  const Vec4 row2{vp[0][2], vp[1][2], vp[2][2], vp[3][2]};
  const Vec4 row3{vp[0][3], vp[1][3], vp[2][3], vp[3][3]};
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool Frustum::Sees(const Bounds& box) const {
  for (const Vec4& plane : planes_) {
    // The box's corner furthest along the plane's normal.
    const Vec3 corner{plane.x >= 0 ? box.max.x : box.min.x, plane.y >= 0 ? box.max.y : box.min.y,
                      plane.z >= 0 ? box.max.z : box.min.z};
    if (glm::dot(Vec3(plane), corner) + plane.w < 0) return false;
  }
  return true;
}

bool Frustum::SeesSweep(const Bounds& box, const Bounds& to) const {
  // The sweep is the two boxes' hull: outside a plane only where both are.
  auto furthest = [](const Vec4& plane, const Bounds& b) {
    const Vec3 corner{plane.x >= 0 ? b.max.x : b.min.x, plane.y >= 0 ? b.max.y : b.min.y,
                      plane.z >= 0 ? b.max.z : b.min.z};
    return glm::dot(Vec3(plane), corner) + plane.w;
  };
  for (const Vec4& plane : planes_)
    if (furthest(plane, box) < 0 && furthest(plane, to) < 0) return false;
  return true;
}

bool Reaches(const LightData& light, const Bounds& box) {
  if (light.kind == LightKind::Directional) return true;
  const Vec3 nearest = glm::clamp(light.position, box.min, box.max);
  const Vec3 d = nearest - light.position;
  if (glm::dot(d, d) >= light.range * light.range) return false;
  if (light.kind != LightKind::Spot) return true;
  // A spot adds nothing outside its outer cone: the box is left out when the sphere round it lies
  // wholly beyond the cone's edge.
  const Vec3 toCenter = box.Center() - light.position;
  const float distance = glm::length(toCenter), radius = glm::length(box.max - box.min) * 0.5f;
  if (distance <= radius) return true;
  const float offAxis = std::acos(std::clamp(glm::dot(toCenter / distance, Normalized(light.direction)), -1.0f, 1.0f));
  return offAxis - std::asin(radius / distance) < std::acos(std::clamp(light.cosOuter, -1.0f, 1.0f));
}

uint32_t LightMaskFor(const LightData* lights, int count, const Bounds& box) {
  uint32_t mask = 0;
  for (int i = 0; i < std::min(count, 32); ++i)
    if (Reaches(lights[i], box)) mask |= 1u << i;
  return mask;
}

}  // namespace hh
