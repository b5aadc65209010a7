// FootstepSurface: says what a floor is made of, for the footsteps that cross it. It sits on a flat
// box (a lawn, a path, a room's floor) whose object's position and scale give its extent; where
// boxes overlap, the highest one under the feet counts. Depends on engine/core.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/scene/field_reader.h"

#include <cstdint>

enum class Surface : int32_t { grass = 0, gravel = 1, wood = 2, tiles = 3 };

class FootstepSurface : public hh::Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("surface", surface);
  }

  Surface surface = Surface::grass;

  // What the feet at `feet` stand on: grass where no surface lies under them.
  static Surface At(hh::Vec3 feet);

  void OnCreate() override;
  void OnDestroy() override;
};

HH_ENUM(Surface, {"grass", Surface::grass}, {"gravel", Surface::gravel}, {"wood", Surface::wood},
        {"tiles", Surface::tiles})
