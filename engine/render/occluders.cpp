/*
 * Builds a tree of boxes over a set of triangles once, then answers ray questions by walking it.
 * The constructor runs Build, which reorders the triangles in place and appends nodes parent
 * first; after that nothing is written. Blocked and Nearest both go through Walk, which skips
 * boxes that Enters rejects and hands the triangles of the leaves it reaches to a callback that
 * runs Hit.
 */
#include "engine/render/occluders.h"

#include <algorithm>
#include <cmath>

namespace hh {
namespace {

constexpr int kLeafSize = 4;

// The distance along the ray to the triangle, or a negative number if it misses.
float Hit(const Occluders::Triangle& t, Vec3 origin, Vec3 direction) {
  // Solves for the hit point's weights u and v along the two edges from corner a; it is inside
  // when neither is negative and their sum is at most 1.
  const Vec3 e1 = t.b - t.a, e2 = t.c - t.a;
  const Vec3 p = glm::cross(direction, e2);
  const float det = glm::dot(e1, p);
  // A determinant near zero means a ray parallel to the triangle or a triangle without area. Its
  // sign is ignored, so both faces count.
  if (std::abs(det) < 1e-9f) return -1;
  const float inv = 1 / det;
  const Vec3 s = origin - t.a;
  const float u = glm::dot(s, p) * inv;
  if (u < 0 || u > 1) return -1;
  const Vec3 q = glm::cross(s, e1);
  const float v = glm::dot(direction, q) * inv;
  if (v < 0 || u + v > 1) return -1;
  // Negative too when the triangle lies behind the origin, so callers test the distance as well.
  return glm::dot(e2, q) * inv;
}

// Where the ray enters the box, or a negative number if it misses it within reach.
float Enters(Vec3 min, Vec3 max, Vec3 origin, Vec3 inverse, float reach) {
  const Vec3 t0 = (min - origin) * inverse, t1 = (max - origin) * inverse;
  const Vec3 lo = glm::min(t0, t1), hi = glm::max(t0, t1);
  // An origin inside the box enters at 0, which still counts as a hit. For a box from x 2 to 4 and
  // a ray from 0 along x, reach 10 gives 2, but reach 1 gives -1.
  const float enter = std::max({lo.x, lo.y, lo.z, 0.0f}), leave = std::min({hi.x, hi.y, hi.z, reach});
  return enter <= leave ? enter : -1;
}

}  // namespace

Occluders::Occluders(std::vector<Triangle> triangles) : triangles_(std::move(triangles)) {
  if (!triangles_.empty()) Build(0, static_cast<int>(triangles_.size()));
}

int Occluders::Build(int first, int count) {
  const int index = static_cast<int>(nodes_.size());
  // Added before its children, so the first child lands at index + 1. The recursion may reallocate
  // nodes_, hence the lookup by index each time instead of a kept reference.
  nodes_.push_back({});
  Vec3 lo(1e30f), hi(-1e30f), clo(1e30f), chi(-1e30f);
  for (int i = first; i < first + count; ++i) {
    const Triangle& t = triangles_[static_cast<size_t>(i)];
    lo = glm::min(lo, glm::min(t.a, glm::min(t.b, t.c)));
    hi = glm::max(hi, glm::max(t.a, glm::max(t.b, t.c)));
    const Vec3 centre = (t.a + t.b + t.c) / 3.0f;
    clo = glm::min(clo, centre);
    chi = glm::max(chi, centre);
  }
  nodes_[static_cast<size_t>(index)].min = lo;
  nodes_[static_cast<size_t>(index)].max = hi;
  if (count <= kLeafSize) {
    nodes_[static_cast<size_t>(index)].first = first;
    nodes_[static_cast<size_t>(index)].count = count;
    return index;
  }
  // Halves by the middle triangle along the widest spread of the centres.
  const Vec3 spread = chi - clo;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
  const auto begin = triangles_.begin() + first, middle = begin + count / 2;
  std::nth_element(begin, middle, begin + count, [axis](const Triangle& a, const Triangle& b) {
    // The sum of the corners is three times the centre, which sorts the same.
    return a.a[axis] + a.b[axis] + a.c[axis] < b.a[axis] + b.b[axis] + b.c[axis];
  });
  // Halving by count, 5 into 2 and 3, ends even when all centres coincide.
  Build(first, count / 2);
  const int second = Build(first + count / 2, count - count / 2);
  nodes_[static_cast<size_t>(index)].second = second;
  return index;
}

// Visits the triangles of every leaf the ray meets within reach; visit returns false to stop.
template <class Visit>
void Occluders::Walk(Vec3 origin, Vec3 direction, float reach, Visit&& visit) const {
  if (nodes_.empty()) return;
  const Vec3 inverse{1 / direction.x, 1 / direction.y, 1 / direction.z};
  // Each level adds at most one entry net, and halving keeps the tree under 32 levels for an int
  // count, so 64 is enough.
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = nodes_[static_cast<size_t>(stack[--top])];
    if (Enters(node.min, node.max, origin, inverse, reach) < 0) continue;
    if (node.count > 0) {
      for (int i = node.first; i < node.first + node.count; ++i)
        if (!visit(triangles_[static_cast<size_t>(i)])) return;
      continue;
    }
    const int self = static_cast<int>(&node - nodes_.data());
    if (top + 2 <= 64) {
      stack[top++] = node.second;
      stack[top++] = self + 1;
    }
  }
}

bool Occluders::Blocked(Vec3 from, Vec3 to) const {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  if (length < 1e-6f) return false;
  const Vec3 direction = d / length;
  bool blocked = false;
  Walk(from, direction, length, [&](const Triangle& t) {
    const float at = Hit(t, from, direction);
    // Overwritten for each triangle, but the walk stops at the first true. The margins leave out
    // surfaces the two ends lie on.
    blocked = at > 1e-4f && at < length - 1e-4f;
    return !blocked;
  });
  return blocked;
}

float Occluders::Nearest(Vec3 origin, Vec3 direction, float reach) const {
  float nearest = reach;
  Walk(origin, direction, reach, [&](const Triangle& t) {
    const float at = Hit(t, origin, direction);
    // Leaves come in no order of distance, so the walk goes on after a hit.
    if (at > 1e-4f && at < nearest) nearest = at;
    return true;
  });
  return nearest;
}

}  // namespace hh
