/*
 * Draws shapes into a grid of float colours and converts the result to an 8-bit image. A shape is
 * a function giving the distance from a point to its outline; the combinators build new functions
 * that hold copies of their operands, so a shape outlives the locals it was made from. Nothing is
 * evaluated until a fill asks for the distance at each pixel centre, and later fills blend over
 * earlier ones.
 */
#include "tools/spritegen/raster.h"

#include <algorithm>
#include <cmath>

namespace spritegen {

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, Color{1, 1, 1, 0}) {}

// Source-over for straight alpha: the colours are weighted by alpha and divided by the new alpha.
// Over a clear pixel the colour comes out unchanged, with no tint from the white underneath. x and
// y must lie on the canvas.
void Canvas::Blend(int x, int y, Color c, float coverage) {
  Color& d = pixels_[size_t(y) * width_ + x];
  float a = c.a * coverage;
  float out = a + d.a * (1 - a);
  if (out <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
  d.a = out;
}

void Canvas::Fill(const Sdf& shape, Color color) { FillGradient(shape, color, color); }

// The gradient is spread over the canvas rows, not the shape's own height, so a shape with margins
// shows only the part between.
void Canvas::FillGradient(const Sdf& shape, Color top, Color bottom) {
  for (int y = 0; y < height_; ++y) {
    float t = height_ > 1 ? float(y) / float(height_ - 1) : 0;
    Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
            top.a + (bottom.a - top.a) * t};
    for (int x = 0; x < width_; ++x) {
      // An outline through the pixel centre gives coverage 0.5; half a pixel inside gives 1, half
      // a pixel outside 0.
      float coverage = std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, c, coverage);
    }
  }
}

hh::Image Canvas::ToImage() const {
  hh::Image image(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Color& c = pixels_[size_t(y) * width_ + x];
      uint8_t* p = image.At(x, y);
      p[0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
      p[1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
      p[2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
      p[3] = uint8_t(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
    }
  return image;
}

Sdf Circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Sdf Ring(Vec2 centre, float radius, float halfWidth) {
  return [=](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; };
}

// halfSize includes the rounded corners. With half size 62 and r 30, a point 62 right of the
// centre has q = (30, -32), so the distance is 30 + 0 - 30 = 0.
Sdf RoundedBox(Vec2 centre, Vec2 halfSize, float r) {
  return [=](Vec2 p) {
    Vec2 q = glm::abs(p - centre) - halfSize + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
}

Sdf Capsule(Vec2 a, Vec2 b, float radius) {
  return [=](Vec2 p) {
    Vec2 pa = p - a, ba = b - a;
    // The floor on the divisor makes a capsule with equal ends a circle instead of dividing by
    // zero.
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
  };
}

// Exact distance to a closed polygon, signed by the even-odd rule.
Sdf Polygon(std::vector<Vec2> v) {
  return [v](Vec2 p) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      Vec2 e = v[j] - v[i], w = p - v[i];
      Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      // An edge that spans p.y flips the sign when p is on the matching side; testing both
      // directions makes the winding order irrelevant.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

// Needs at least one point; a single one gives a round dot.
Sdf Stroke(std::vector<Vec2> line, float radius) {
  Sdf out = Capsule(line[0], line[std::min<size_t>(1, line.size() - 1)], radius);
  for (size_t i = 1; i + 1 < line.size(); ++i) out = Union(out, Capsule(line[i], line[i + 1], radius));
  return out;
}

Sdf Union(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

Sdf SmoothUnion(Sdf a, Sdf b, float k) {
  return [=](Vec2 p) {
    float da = a(p), db = b(p);
    // Where the distances differ by k or more this is a plain union; where they are equal the
    // outline swells by k / 4.
    float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
    return db + (da - db) * h - k * h * (1 - h);
  };
}

Sdf Subtract(Sdf from, Sdf cut) {
  return [=](Vec2 p) { return std::max(from(p), -cut(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

}  // namespace spritegen
