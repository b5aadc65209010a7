// Shadow maps: the sun's (moon's) fitted to the view, one lamp's, and one baked lamp's of just the
// moving things within its reach, drawn before the cameras each frame from the casters the render
// service hands over; the frame's lit draws then compare against them (device.h ShadowData), one
// filtered tap each. Low quality keeps the sun's map at half the resolution and drops the lamps'.
// Depends on Renderer and culling.
#pragma once

#include "engine/render/culling.h"
#include "engine/render/device.h"
#include "engine/render/static_batches.h"

#include <optional>
#include <span>

namespace hh {

enum class ShadowQuality { Off, Low, High };

// Where the view that the sun's map serves stands and looks.
struct ShadowView {
  Vec3 position{0, 0, 0};
  Vec3 forward{0, 0, 1};
  float fieldOfView = 60;  // degrees, vertical
  float aspect = 1;
};

struct ShadowCaster {
  GpuHandle mesh = 0;
  Mat4 model{1};
  Bounds bounds;  // in the world
  const StaticBatch* cells = nullptr;  // the mesh's cells, of which a map draws those it sees
  uint32_t firstIndex = 0, indexCount = 0;  // without cells: the run of the mesh drawn (0: to the end)
};

// The sun's map as a world-to-map matrix ([0, 1] in x, y and depth): a square round the sphere that
// holds the view out to `distance`, so it keeps its size as the view turns, moved in whole texels,
// so its edges do not crawl as the view moves, reaching `casterReach` further towards the sun for
// what stands outside the view yet shadows it. *texel: the world size of one texel.
Mat4 FitSunShadow(const ShadowView& view, Vec3 sunDirection, float distance, float casterReach, int size, float* texel);
// A lamp's map looking along `direction` with the full angle `fieldOfView` (degrees), out to range.
Mat4 LampShadowMatrix(Vec3 position, Vec3 direction, float fieldOfView, float range);

// Where a lamp's map of a few casters looks: from the lamp along `direction`, the full angle
// `fieldOfView` (degrees) just round the casters' boxes, so a small map gives them fine texels.
struct CasterCone {
  Vec3 direction{0, -1, 0};
  float fieldOfView = 0;
  // The part of the lamp's reach that the casters can shadow: from the lamp through that cone.
  LightData Reach(const LightData& lamp) const;
};
// Casters all round the lamp (or none) get the wide downward look of a lamp's own map.
CasterCone FitCasterCone(Vec3 lamp, std::span<const ShadowCaster> casters);

class ShadowMaps {
 public:
  static constexpr float kLampFieldOfView = 140;  // degrees, looking down from the lamp
  // A software rasteriser pays for a larger map twice: drawing it, and reading it back from memory
  // that no longer fits its caches.
  static int SunSize(ShadowQuality q) { return q == ShadowQuality::High ? 1024 : 512; }
  // World units of view the sun's map covers, and beyond them towards the sun. Low quality keeps the
  // shadows near the player at high's texel size: the casters' vertices, drawn once more for the
  // map, are most of what the map costs, and far fewer of them fall in the nearer box.
  static float SunDistance(ShadowQuality q) { return q == ShadowQuality::High ? 28.0f : 14.0f; }
  static float SunCasterReach(ShadowQuality q) { return q == ShadowQuality::High ? 25.0f : 10.0f; }
  static constexpr int kLampSize = 512;
  // A moving caster's map: the cone is fitted round the casters, so few texels do.
  static constexpr int kMovingSize = 256;

  ShadowQuality Quality() const { return quality_; }
  void SetQuality(ShadowQuality quality) { quality_ = quality; }

  // Draws this frame's maps and fills frame->sunShadow and frame->lampShadow; sun and lamp are
  // indices into frame->lights, -1 for none.
  void Render(Renderer& renderer, const ShadowView& view, std::span<const ShadowCaster> casters, int sun, int lamp,
              FrameUniforms* frame);
  // High quality only: the map of the baked lamp frame->lights[lamp] drawn from `casters` (the
  // moving things in its reach) into frame->movingShadow; the cone it covers, or nothing drawn.
  std::optional<CasterCone> RenderMoving(Renderer& renderer, std::span<const ShadowCaster> casters, int lamp,
                                         FrameUniforms* frame);
  // Forgets the maps (the renderer that held them is gone or going).
  void Drop(Renderer* renderer);

 private:
  GpuHandle Map(Renderer& renderer, GpuHandle* map, int* made, int size);

  ShadowQuality quality_ = ShadowQuality::High;
  GpuHandle sunMap_ = 0, lampMap_ = 0, movingMap_ = 0;
  int sunMade_ = 0, lampMade_ = 0, movingMade_ = 0;  // sizes they were made at
};

}  // namespace hh
