#include "engine/render/shadow_maps.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace hh {
namespace {

// Clip coordinates to map coordinates: [-1, 1] to [0, 1] on every axis.
const Mat4 kToMap{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};

Vec3 UpFor(Vec3 direction) { return std::abs(direction.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0); }

// Wider than this round the casters, a lamp's map looks down as wide as its own.
constexpr float kMaxConeFieldOfView = 140;

// The map's world-to-map matrix drawn from the casters it sees.
void DrawMap(Renderer& renderer, std::span<const ShadowCaster> casters, GpuHandle map, const Mat4& matrix,
             ShadowData* out) {
  if (!map) return;
  // The map's own clip space, for the casters' culling: undo the move into [0, 1].
  const Mat4 clip = glm::inverse(kToMap) * matrix;
  const Frustum seen(clip);
  renderer.BeginShadowPass(map, clip);
  std::vector<BatchRun> runs;
  for (const ShadowCaster& c : casters) {
    if (!seen.Sees(c.bounds)) continue;
    if (!c.cells) {
      renderer.DrawShadowCaster(c.mesh, c.model, c.firstIndex, c.indexCount);
      continue;
    }
    SeenRuns(*c.cells, seen, &runs);
    for (const BatchRun& run : runs) renderer.DrawShadowCaster(c.mesh, c.model, run.firstIndex, run.indexCount);
  }
  out->map = map;
  out->viewProjection = matrix;
}

// The texel's size per unit of distance from a lamp of a map of that angle.
float LampTexel(float fieldOfView, int size) {
  return 2 * std::tan(glm::radians(fieldOfView) / 2) / static_cast<float>(size);
}

}  // namespace

Mat4 FitSunShadow(const ShadowView& view, Vec3 sunDirection, float distance, float casterReach, int size, float* texel) {
  // The sphere round the view's slice out to distance: its centre on the axis where the far
  // corners and the eye are equally far, but never beyond the far end.
  const float tanHalf = std::tan(glm::radians(view.fieldOfView) / 2);
  const float k2 = tanHalf * tanHalf * (1 + view.aspect * view.aspect);
  const float along = std::min(distance * (1 + k2) / 2, distance);
  const float radius = std::sqrt((distance - along) * (distance - along) + distance * distance * k2);
  const Vec3 centre = view.position + Normalized(view.forward) * along;
  const Vec3 dir = Normalized(sunDirection);
  const Mat4 look = glm::lookAt(Vec3(0), dir, UpFor(dir));
  // Moved in whole texels in the light's plane.
  const float step = 2 * radius / static_cast<float>(size);
  Vec3 c = Vec3(look * Vec4(centre, 1));
  c.x = std::floor(c.x / step) * step;
  c.y = std::floor(c.y / step) * step;
  // The light's view looks down -Z: the box runs from casterReach before the sphere to its far side.
  const Mat4 box = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius - casterReach,
                              -c.z + radius);
  if (texel) *texel = step;
  return kToMap * box * look;
}

Mat4 LampShadowMatrix(Vec3 position, Vec3 direction, float fieldOfView, float range) {
  const Vec3 dir = Normalized(direction);
  const Mat4 look = glm::lookAt(position, position + dir, UpFor(dir));
  return kToMap * glm::perspective(glm::radians(fieldOfView), 1.0f, 0.05f, std::max(range, 0.1f)) * look;
}

LightData CasterCone::Reach(const LightData& lamp) const {
  LightData reach = lamp;
  reach.kind = LightKind::Spot;
  reach.direction = direction;
  reach.cosOuter = reach.cosInner = std::cos(glm::radians(fieldOfView) / 2);
  return reach;
}

CasterCone FitCasterCone(Vec3 lamp, std::span<const ShadowCaster> casters) {
  CasterCone wide{.direction = {0, -1, 0}, .fieldOfView = ShadowMaps::kLampFieldOfView};
  Vec3 sum{0, 0, 0};
  for (const ShadowCaster& c : casters) sum += Normalized(c.bounds.Center() - lamp);
  if (glm::length(sum) < 0.5f) return wide;
  const Vec3 axis = Normalized(sum);
  // The widest angle off the axis of any corner of any caster's box.
  float cosWidest = 1;
  for (const ShadowCaster& c : casters)
    for (int k = 0; k < 8; ++k) {
      const Vec3 corner{k & 1 ? c.bounds.max.x : c.bounds.min.x, k & 2 ? c.bounds.max.y : c.bounds.min.y,
                        k & 4 ? c.bounds.max.z : c.bounds.min.z};
      const Vec3 to = corner - lamp;
      const float length = glm::length(to);
      cosWidest = std::min(cosWidest, length > 1e-4f ? glm::dot(to / length, axis) : -1.0f);
    }
  // A few degrees of room, so that the filtered edge of the map stays off the casters.
  const float fieldOfView = 2 * glm::degrees(std::acos(std::clamp(cosWidest, -1.0f, 1.0f))) + 4;
  if (fieldOfView > kMaxConeFieldOfView) return wide;
  return {.direction = axis, .fieldOfView = fieldOfView};
}

GpuHandle ShadowMaps::Map(Renderer& renderer, GpuHandle* map, int* made, int size) {
  if (*map && *made == size) return *map;
  if (*map) renderer.DestroyShadowMap(*map);
  *map = renderer.CreateShadowMap(size);
  *made = *map ? size : 0;
  return *map;
}

void ShadowMaps::Render(Renderer& renderer, const ShadowView& view, std::span<const ShadowCaster> casters, int sun,
                        int lamp, FrameUniforms* frame) {
  frame->sunShadow = {};
  frame->lampShadow = {};
  if (quality_ == ShadowQuality::Off) return;
  if (sun >= 0) {
    const int size = SunSize(quality_);
    float texel = 0;
    const Mat4 m = FitSunShadow(view, frame->lights[sun].direction, SunDistance(quality_), SunCasterReach(quality_), size,
                                &texel);
    DrawMap(renderer, casters, Map(renderer, &sunMap_, &sunMade_, size), m, &frame->sunShadow);
    frame->sunShadow.light = sun;
    frame->sunShadow.texel = texel;
  }
  if (lamp >= 0 && quality_ == ShadowQuality::High) {
    const LightData& l = frame->lights[lamp];
    const bool spot = l.kind == LightKind::Spot;
    // A spot looks along its cone; a lamp that shines all round, down on the ground it lights.
    const float angle = spot ? std::min(glm::degrees(2 * std::acos(std::clamp(l.cosOuter, -1.0f, 1.0f))) + 10, 160.0f)
                             : kLampFieldOfView;
    const Mat4 m = LampShadowMatrix(l.position, spot ? l.direction : Vec3(0, -1, 0), angle, l.range);
    DrawMap(renderer, casters, Map(renderer, &lampMap_, &lampMade_, kLampSize), m, &frame->lampShadow);
    frame->lampShadow.light = lamp;
    frame->lampShadow.texel = LampTexel(angle, kLampSize);
  }
}

std::optional<CasterCone> ShadowMaps::RenderMoving(Renderer& renderer, std::span<const ShadowCaster> casters, int lamp,
                                                   FrameUniforms* frame) {
  frame->movingShadow = {};
  if (quality_ != ShadowQuality::High || casters.empty() || lamp < 0 || lamp >= frame->lightCount) return std::nullopt;
  const LightData& l = frame->lights[lamp];
  const CasterCone cone = FitCasterCone(l.position, casters);
  const Mat4 m = LampShadowMatrix(l.position, cone.direction, cone.fieldOfView, l.range);
  DrawMap(renderer, casters, Map(renderer, &movingMap_, &movingMade_, kMovingSize), m, &frame->movingShadow);
  if (!frame->movingShadow.map) return std::nullopt;
  frame->movingShadow.light = lamp;
  frame->movingShadow.texel = LampTexel(cone.fieldOfView, kMovingSize);
  return cone;
}

void ShadowMaps::Drop(Renderer* renderer) {
  if (renderer) {
    if (sunMap_) renderer->DestroyShadowMap(sunMap_);
    if (lampMap_) renderer->DestroyShadowMap(lampMap_);
    if (movingMap_) renderer->DestroyShadowMap(movingMap_);
  }
  sunMap_ = lampMap_ = movingMap_ = 0;
  sunMade_ = lampMade_ = movingMade_ = 0;
}

}  // namespace hh
