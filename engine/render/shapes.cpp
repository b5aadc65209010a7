// Procedural shapes. Triangles wind so that cross(b - a, c - a) points out of the shape.
#include "engine/render/mesh.h"

#include <cmath>
#include <numbers>

namespace hh::Shapes {
namespace {

// Builds box, plane, sphere, cylinder, capsule and cone meshes centred on the origin. Each
// function fills a Builder, which gathers vertices of a single colour and triangle indices, and
// hands both to a Mesh at the end. Flat faces come from Quad and Disc, curved sides from Lathe,
// which turns a profile round the Y axis. Pieces share no vertices, so the edges between them stay
// sharp.
constexpr float kPi = std::numbers::pi_v<float>;

struct Builder {
  std::vector<Vertex> v;
  std::vector<uint32_t> i;
  Vec4 color;

  explicit Builder(Color c) : color(c.r, c.g, c.b, c.a) {}
  uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
    v.push_back({p, n, color, uv});
    return static_cast<uint32_t>(v.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }

  // A rectangle facing n; u is one half-edge, the other is cross(n, u) scaled by halfV.
  void Quad(Vec3 center, Vec3 n, Vec3 u, float halfU, float halfV, Vec2 uvScale = {1, 1}) {
    // With n and u unit length and perpendicular, cross(u, w) points along n, which makes both
    // triangles below face n.
    const Vec3 w = glm::cross(n, u) * halfV;
    const Vec3 uu = u * halfU;
    const uint32_t a = Add(center - uu - w, n, {0, uvScale.y});
    const uint32_t b = Add(center + uu - w, n, {uvScale.x, uvScale.y});
    const uint32_t c = Add(center + uu + w, n, {uvScale.x, 0});
    const uint32_t d = Add(center - uu + w, n, {0, 0});
    Tri(a, b, c);
    Tri(a, c, d);
  }

  // Revolves a profile, listed from top to bottom, about the Y axis.
  struct ProfilePoint {
    float radius, y, normalR, normalY;
  };
  // Profile order sets the winding: listed from bottom to top, the triangles would face inwards.
  // It needs at least two points, since the texture's v divides by the count less one.
  void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<uint32_t>(v.size());
    // The first column is repeated at the end, so that u can reach 1 there instead of running back
    // to 0: 8 segments make 9 columns.
    const auto cols = static_cast<uint32_t>(segments + 1);
    for (size_t k = 0; k < profile.size(); ++k) {
      const ProfilePoint& p = profile[k];
      for (int j = 0; j <= segments; ++j) {
        const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(phi), s = std::sin(phi);
        Add({p.radius * c, p.y, p.radius * s}, Normalized({p.normalR * c, p.normalY, p.normalR * s}),
            {static_cast<float>(j) / static_cast<float>(segments),
             static_cast<float>(k) / static_cast<float>(profile.size() - 1)});
      }
    }
    for (uint32_t k = 0; k + 1 < profile.size(); ++k)
      for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        const uint32_t a = base + k * cols + j, b = a + cols, c = b + 1, d = a + 1;
        Tri(a, d, b);
        Tri(d, c, b);
      }
  }

  void Disc(float radius, float y, bool up, int segments) {
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    const uint32_t center = Add({0, y, 0}, n, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(phi), s = std::sin(phi);
      Add({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      // Rim vertex j sits at center + 1 + j. The angle runs from +X towards +Z, so facing up takes
      // the later rim vertex first.
      if (up) Tri(center, center + j + 2, center + j + 1);
      else Tri(center, center + j + 1, center + j + 2);
    }
  }

  // Moves the arrays out, so it must be the last call on a builder.
  std::shared_ptr<Mesh> Done() { return std::make_shared<Mesh>(std::move(v), std::move(i)); }
};

}  // namespace

std::shared_ptr<Mesh> Box(Vec3 size, Color color) {
  Builder b(color);
  const Vec3 h = size * 0.5f;
  // On the four sides u is picked so that cross(n, u) points down, which turns the texture the
  // same way on each.
  b.Quad({h.x, 0, 0}, {1, 0, 0}, {0, 0, 1}, h.z, h.y);
  b.Quad({-h.x, 0, 0}, {-1, 0, 0}, {0, 0, -1}, h.z, h.y);
  b.Quad({0, h.y, 0}, {0, 1, 0}, {1, 0, 0}, h.x, h.z);
  b.Quad({0, -h.y, 0}, {0, -1, 0}, {1, 0, 0}, h.x, h.z);
  b.Quad({0, 0, h.z}, {0, 0, 1}, {-1, 0, 0}, h.x, h.y);
  b.Quad({0, 0, -h.z}, {0, 0, -1}, {1, 0, 0}, h.x, h.y);
  return b.Done();
}

std::shared_ptr<Mesh> Plane(Vec2 size, int tiles, Color color) {
  Builder b(color);
  const auto t = static_cast<float>(std::max(tiles, 1));
  b.Quad({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, size.x * 0.5f, size.y * 0.5f, {t, t});
  return b.Done();
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings, Color color) {
  Builder b(color);
  std::vector<Builder::ProfilePoint> profile;
  for (int k = 0; k <= rings; ++k) {
    const float theta = kPi * static_cast<float>(k) / static_cast<float>(rings);
    profile.push_back({radius * std::sin(theta), radius * std::cos(theta), std::sin(theta), std::cos(theta)});
  }
  b.Lathe(profile, segments);
  return b.Done();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, Color color) {
  Builder b(color);
  b.Lathe({{radius, height / 2, 1, 0}, {radius, -height / 2, 1, 0}}, segments);
  b.Disc(radius, height / 2, true, segments);
  b.Disc(radius, -height / 2, false, segments);
  return b.Done();
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, Color color) {
  Builder b(color);
  // The height includes both caps: radius 0.5 and height 2 leave half = 0.5, so the top is at 0.5
  // + 0.5 = 1. A height below 2 * radius gives a full sphere, taller than asked.
  const float half = std::max(height - 2 * radius, 0.0f) / 2;
  const int quarter = std::max(segments / 4, 2);
  std::vector<Builder::ProfilePoint> profile;
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k <= quarter; ++k) {
      const float theta = kPi / 2 * (static_cast<float>(side) + static_cast<float>(k) / static_cast<float>(quarter));
      const float s = std::sin(theta), c = std::cos(theta);
      // The equator comes twice, at +half and -half, and Lathe's band between the two is the
      // straight side.
      profile.push_back({radius * s, (side == 0 ? half : -half) + radius * c, s, c});
    }
  b.Lathe(profile, segments);
  return b.Done();
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments, Color color) {
  Builder b(color);
  // The slope runs along (radius, -height), so (height, radius) is perpendicular to it; Lathe
  // normalises it, as 3 and 4 give (0.8, 0.6).
  b.Lathe({{0, height / 2, height, radius}, {radius, -height / 2, height, radius}}, segments);
  b.Disc(radius, -height / 2, false, segments);
  return b.Done();
}

}  // namespace hh::Shapes
