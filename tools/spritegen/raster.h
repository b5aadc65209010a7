// A tiny anti-aliased rasteriser for the generated sprites: shapes are signed distance functions
// (negative inside, in pixels), filled over an RGBA canvas with one pixel of soft edge.
#pragma once

#include "engine/math/math.h"
#include "engine/render/image.h"

#include <functional>
#include <vector>

namespace spritegen {

using hh::Color;
using hh::Vec2;
using Sdf = std::function<float(Vec2)>;

class Canvas {
 public:
  Canvas(int width, int height);
  void Fill(const Sdf& shape, Color color);
  // Fills with a colour that runs from `top` at the shape's top row to `bottom` at its last row.
  void FillGradient(const Sdf& shape, Color top, Color bottom);
  hh::Image ToImage() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Blend(int x, int y, Color c, float coverage);
  int width_, height_;
  std::vector<Color> pixels_;  // straight alpha
};

// Primitives (centres and sizes in pixels).
Sdf Circle(Vec2 centre, float radius);
Sdf Ring(Vec2 centre, float radius, float halfWidth);
Sdf RoundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius);
Sdf Capsule(Vec2 a, Vec2 b, float radius);
Sdf Polygon(std::vector<Vec2> points);
Sdf Stroke(std::vector<Vec2> polyline, float radius);
Sdf Union(Sdf a, Sdf b);
Sdf SmoothUnion(Sdf a, Sdf b, float k);
Sdf Subtract(Sdf from, Sdf cut);
Sdf Intersect(Sdf a, Sdf b);

}  // namespace spritegen
