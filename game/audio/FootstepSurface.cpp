/*
 * Keeps a list of created surfaces, which At searches in full on each call. Disabled ones stay
 * listed but are skipped.
 */
#include "game/audio/FootstepSurface.h"

#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kReach = 0.6f;  // metres a surface's top may lie above or below the feet

std::vector<FootstepSurface*>& Live() {
  static std::vector<FootstepSurface*> surfaces;
  return surfaces;
}

}  // namespace

void FootstepSurface::OnCreate() { Live().push_back(this); }

void FootstepSurface::OnDestroy() { std::erase(Live(), this); }

Surface FootstepSurface::At(hh::Vec3 feet) {
  Surface found = Surface::grass;
  float highest = -std::numeric_limits<float>::infinity();
  for (const FootstepSurface* s : Live()) {
    if (!s->IsActiveAndEnabled()) continue;
    const hh::Vec3 centre = s->transform().Position();
    // Half the world scale is the box's half extent; rotation is not considered.
    const hh::Vec3 half = glm::abs(s->transform().LossyScale()) * 0.5f;
    const float top = centre.y + half.y;
    if (std::fabs(feet.x - centre.x) > half.x || std::fabs(feet.z - centre.z) > half.z) continue;
    // With feet at 0.1, tops at 0 and 0.05 are both in reach and 0.05 wins; on equal tops the
    // first created stays.
    if (std::fabs(feet.y - top) > kReach || top <= highest) continue;
    highest = top;
    found = s->surface;
  }
  return found;
}
