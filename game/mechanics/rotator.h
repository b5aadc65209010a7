// rotator: spins its object by Rotate degrees about its own axes once per frame (not scaled by the
// frame time). Depends on engine/core.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

class rotator : public hh::Component {
 public:
  hh::Vec3 Rotate{0, 0, 0};  // degrees per frame

  template <class V>
  void Fields(V& v) {
    v("Rotate", Rotate);
  }

  void OnUpdate() override;
};
