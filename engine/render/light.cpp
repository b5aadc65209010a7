/*
 * Turns a Light's settings and its object's transform into LightData, clamping range and cone.
 */
#include "engine/render/light.h"

#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace hh {

LightData Light::Data() const {
  LightData d;
  d.kind = static_cast<LightKind>(type);
  d.position = transform().Position();
  d.direction = transform().Forward();
  d.color = Vec3(color.r, color.g, color.b) * intensity;
  d.range = std::max(range, 0.01f);
  const float half = glm::radians(std::clamp(spotAngle, 1.0f, 179.0f) / 2);
  d.cosOuter = std::cos(half);
  // Softness 0.25 on a 40 degree cone fades from 15 to 20 degrees off the axis.
  d.cosInner = std::cos(half * (1 - std::clamp(spotSoftness, 0.01f, 1.0f)));
  return d;
}

}  // namespace hh
