// Occluders: the triangles of static geometry in a bounding volume tree, for the questions that
// working light out ahead of time asks: does anything lie between two points, does anything lie
// within a short reach along a ray. Depends on engine/math only; read-only once built, so several
// threads may ask at once.
#pragma once

#include "engine/math/math.h"

#include <vector>

namespace hh {

class Occluders {
 public:
  struct Triangle {
    Vec3 a, b, c;
  };
  explicit Occluders(std::vector<Triangle> triangles);

  // True if a triangle crosses the segment from `from` to `to` (its ends left out).
  bool Blocked(Vec3 from, Vec3 to) const;
  // The distance along the unit direction to the nearest triangle within reach, else reach.
  float Nearest(Vec3 origin, Vec3 direction, float reach) const;
  size_t Size() const { return triangles_.size(); }

 private:
  struct Node {
    Vec3 min, max;
    int first = 0, count = 0;  // a leaf's triangles; count 0: children at index + 1 and `second`
    int second = 0;
  };
  int Build(int first, int count);
  template <class Visit>
  void Walk(Vec3 origin, Vec3 direction, float reach, Visit&& visit) const;

  std::vector<Triangle> triangles_;
  std::vector<Node> nodes_;
};

}  // namespace hh
