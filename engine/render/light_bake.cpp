#include "engine/render/light_bake.h"

#include "engine/render/culling.h"
#include "engine/render/mesh_cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace hh {
namespace {

// Swaps y and z: cutting the swapped mesh into ground cells cuts the real one along heights.
const Mat4 kSwapYZ{1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};

// The mesh with the vertices that are the very same (the cut makes shared corners bit for bit
// equal) kept once: a cut surface has about one vertex a grid point instead of eight.
// FNV-1a on 64 bits whatever the width of size_t, so the 32-bit browser build hashes as the desktop does.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Add(uint64_t v) { h = (h ^ v) * 1099511628211ull; }
  size_t Get() const { return static_cast<size_t>(h); }
};

std::shared_ptr<Mesh> Welded(const Mesh& mesh) {
  struct Key {
    float f[12];
    bool operator==(const Key& o) const { return std::equal(std::begin(f), std::end(f), std::begin(o.f)); }
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      Fnv h;
      for (float v : k.f) h.Add(std::hash<float>()(v));
      return h.Get();
    }
  };
  std::unordered_map<Key, uint32_t, Hash> seen;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  indices.reserve(mesh.Indices().size());
  for (uint32_t i : mesh.Indices()) {
    const Vertex& v = mesh.Vertices()[i];
    const Key key{{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.color.r, v.color.g,
                   v.color.b, v.color.a, v.uv.x, v.uv.y}};
    auto [it, added] = seen.emplace(key, static_cast<uint32_t>(vertices.size()));
    if (added) vertices.push_back(v);
    indices.push_back(it->second);
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// The mesh cut along the grid lines of x, y and z `step` apart, as one mesh.
std::shared_ptr<Mesh> CutAlongGrid(const Mesh& mesh, float step) {
  std::shared_ptr<Mesh> whole;
  {
    const MeshPart part{&mesh, kSwapYZ};
    std::vector<MeshCell> cells = CutIntoCells(std::span(&part, 1), step);
    std::vector<MeshPart> back;
    for (const MeshCell& c : cells) back.push_back({c.mesh.get(), kSwapYZ});
    whole = MergeMeshes(back);
  }
  const MeshPart part{whole.get(), Mat4(1)};
  std::vector<MeshCell> cells = CutIntoCells(std::span(&part, 1), step);
  std::vector<MeshPart> parts;
  for (const MeshCell& c : cells) parts.push_back({c.mesh.get(), Mat4(1)});
  return Welded(*MergeMeshes(parts));
}

// Directions over the hemisphere round +Y, denser towards the pole as diffuse light weighs them.
std::vector<Vec3> HemisphereDirections(int count) {
  std::vector<Vec3> out;
  const float golden = 2.39996323f;
  for (int i = 0; i < count; ++i) {
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float r = std::sqrt(u), angle = golden * static_cast<float>(i);
    out.push_back({r * std::cos(angle), std::sqrt(std::max(0.0f, 1 - u)), r * std::sin(angle)});
  }
  return out;
}

// The directions turned so that +Y becomes the normal.
Vec3 Around(Vec3 normal, Vec3 d) {
  const Vec3 helper = std::abs(normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 t = glm::normalize(glm::cross(helper, normal)), b = glm::cross(normal, t);
  return t * d.x + normal * d.y + b * d.z;
}

struct PointKey {
  int64_t p[3];
  int n[3];
  bool operator==(const PointKey&) const = default;
};
struct PointHash {
  size_t operator()(const PointKey& k) const {
    Fnv h;
    for (int64_t v : k.p) h.Add(static_cast<uint64_t>(v));
    for (int v : k.n) h.Add(static_cast<uint64_t>(v));
    return h.Get();
  }
};

float Brightness(Vec3 c) { return c.x + c.y + c.z; }

// The lamps' ways weighed by their light, summed, as the vertex's lightWay: their common way and
// the part of all the point's light (`total`) that comes along it. Lamps from opposite sides cancel
// out, and what they give stays as light from everywhere.
std::array<int8_t, 4> WayOf(Vec3 weighed, float total) {
  const float length = glm::length(weighed);
  if (length <= 1e-6f || total <= 1e-6f) return {0, 0, 0, 0};
  const Vec3 d = weighed / length;
  auto byte = [](float v) { return static_cast<int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127)); };
  return {byte(d.x), byte(d.y), byte(d.z), byte(std::min(length / total, 1.0f))};
}

}  // namespace

Vec3 LampLight(const LightData& lamp, Vec3 point, Vec3 normal) {
  const Vec3 d = lamp.position - point;
  const float dist2 = std::max(glm::dot(d, d), 1e-8f);
  const Vec3 l = d / std::sqrt(dist2);
  const float fall = std::clamp(1 - dist2 / (lamp.range * lamp.range), 0.0f, 1.0f);
  float att = fall * fall / (1 + 0.1f * dist2);
  if (lamp.kind == LightKind::Spot) {
    const float c = glm::dot(-l, Normalized(lamp.direction));
    const float t = std::clamp((c - lamp.cosOuter) / std::max(lamp.cosInner - lamp.cosOuter, 1e-4f), 0.0f, 1.0f);
    att *= t * t * (3 - 2 * t);
  }
  return lamp.color * (att * std::max(glm::dot(normal, l), 0.0f));
}

std::shared_ptr<Mesh> BakeLight(const Mesh& mesh, std::span<const BakedLamp> lamps, const Occluders& occluders,
                                const BakeSettings& settings) {
  const Bounds bounds{mesh.BoundsMin(), mesh.BoundsMax()};
  std::vector<const BakedLamp*> near;
  for (const BakedLamp& lamp : lamps)
    if (Reaches(lamp.light, bounds)) near.push_back(&lamp);
  // Out of every lamp's reach only the corners' shade lives on the mesh, on a coarser grid.
  std::shared_ptr<Mesh> cut = !near.empty()           ? CutAlongGrid(mesh, settings.step)
                              : settings.occlusion > 0 ? CutAlongGrid(mesh, settings.openStep)
                                                       : Welded(mesh);
  std::vector<Vertex> vertices = cut->Vertices();
  const std::vector<Vec3> rays = HemisphereDirections(std::max(settings.occlusionRays, 1));
  // Neighbouring pieces share corners: each point and facing is worked out once.
  struct Lit {
    Vec4 light;
    std::array<int8_t, 4> way;
  };
  std::unordered_map<PointKey, Lit, PointHash> done;
  for (Vertex& v : vertices) {
    const Vec3 n = Normalized(v.normal);
    const PointKey key{{std::llround(v.position.x * 1000), std::llround(v.position.y * 1000), std::llround(v.position.z * 1000)},
                       {static_cast<int>(std::lround(n.x * 100)), static_cast<int>(std::lround(n.y * 100)),
                        static_cast<int>(std::lround(n.z * 100))}};
    if (auto it = done.find(key); it != done.end()) {
      v.light = it->second.light;
      v.lightWay = it->second.way;
      continue;
    }
    // A little off the surface, so that the surface itself does not count.
    const Vec3 from = v.position + n * 0.02f;
    Vec3 lit{0, 0, 0}, way{0, 0, 0};
    for (const BakedLamp* lamp : near) {
      const Vec3 add = LampLight(lamp->light, v.position, n);
      if (add.x + add.y + add.z <= 0) continue;
      if (lamp->shadows && occluders.Blocked(from, lamp->light.position)) continue;
      lit += add;
      way += Normalized(lamp->light.position - v.position) * Brightness(add);
    }
    float open = 1;
    if (settings.occlusion > 0) {
      float shade = 0;
      for (const Vec3& d : rays) {
        const float hit = occluders.Nearest(from, Around(n, d), settings.occlusionReach);
        shade += 1 - hit / settings.occlusionReach;
      }
      open = 1 - settings.occlusion * shade / static_cast<float>(rays.size());
    }
    const float sun = glm::dot(settings.sunDirection, settings.sunDirection) > 0
                          ? std::max(glm::dot(n, -Normalized(settings.sunDirection)), 0.0f)
                          : 0.0f;
    v.light = {settings.ambient * open + lit, sun};
    v.lightWay = WayOf(way, Brightness(Vec3(v.light)));
    done.emplace(key, Lit{v.light, v.lightWay});
  }
  return std::make_shared<Mesh>(std::move(vertices), cut->Indices());
}

}  // namespace hh
