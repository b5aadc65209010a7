// Light worked out ahead of time for static geometry: what the lamps that never move give each
// point (their shadows from the static geometry included, for lamps that cast them), how much of
// the ambient light reaches it (ambient occlusion: less in corners and under things) and how
// squarely the sun falls on it. The geometry is first cut along a grid so that a lamp's pool and a
// corner's shade have vertices to live on; the result goes into each vertex's `light` and
// `lightWay` (device.h, the way most of the lamps' light comes from, for normal maps and highlights),
// which the lit shader takes in place of evaluating the ambient, those lamps and the sun per pixel
// (the sun's colour and shadow map still apply there). Depends on mesh_cells and occluders.
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/occluders.h"

#include <memory>
#include <span>

namespace hh {

struct BakedLamp {
  LightData light;
  bool shadows = false;  // static geometry between it and a point leaves the point dark
};

struct BakeSettings {
  // A software rasteriser shades vertices on one thread: each metre finer costs more than the
  // lamps it saves per pixel.
  float step = 2.0f;         // grid of the cut where a lamp reaches, world units
  float openStep = 4.0f;     // elsewhere, where only the ambient occlusion lives
  float occlusion = 0;       // how dark a fully enclosed point gets, 0..1 (0: none)
  float occlusionReach = 0.9f;  // world units: nearer geometry shades a point
  int occlusionRays = 8;
  Vec3 ambient{0, 0, 0};
  Vec3 sunDirection{0, 0, 0};  // the way the baked sun shines; zero: none
};

// The mesh cut and lit: a new mesh, the same surface, with `light` set on every vertex.
std::shared_ptr<Mesh> BakeLight(const Mesh& mesh, std::span<const BakedLamp> lamps, const Occluders& occluders,
                                const BakeSettings& settings);

// What the lamp gives a point with this normal, unshadowed: the lit shader's own formula.
Vec3 LampLight(const LightData& lamp, Vec3 point, Vec3 normal);

}  // namespace hh
