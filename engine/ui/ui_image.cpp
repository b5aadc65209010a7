#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hh {
namespace {

std::shared_ptr<Texture> TextureOf(const std::shared_ptr<Sprite>& sprite) {
  return sprite ? sprite->GetTexture() : nullptr;
}

// Direction of the radial fill's start on screen (y down) for origins bottom, right, top, left.
Vec2 RadialStart(int origin) {
  switch (((origin % 4) + 4) % 4) {
    case 0: return {0, 1};
    case 1: return {1, 0};
    case 2: return {0, -1};
    default: return {-1, 0};
  }
}

// Angle from `start` to `v` in the sweep's direction, in [0, 2pi); clockwise as seen on screen.
float SweepAngle(Vec2 start, Vec2 v, bool clockwise) {
  float cross = start.x * v.y - start.y * v.x;
  float a = std::atan2(clockwise ? cross : -cross, glm::dot(start, v));
  return a < 0 ? a + 2 * glm::pi<float>() : a;
}

Vec2 Rotate(Vec2 v, float angle, bool clockwise) {
  float a = clockwise ? angle : -angle;
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

}  // namespace

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::Paint(Painter2D& painter, const Rect& rect, float scale) const {
  if (type == ImageType::Sliced && sprite && sprite->Border() != Vec4(0, 0, 0, 0)) PaintSliced(painter, rect, scale);
  else if (type == ImageType::Filled) PaintFilled(painter, rect);
  else painter.DrawImage(rect, TextureOf(sprite), DrawColor());
}

// Nine parts: the corners keep their size (one sprite pixel per reference unit), the edges stretch
// one way, the middle both. Borders wider than the rectangle shrink in proportion.
void UiImage::PaintSliced(Painter2D& painter, const Rect& rect, float scale) const {
  Vec4 b = sprite->Border();  // left, bottom, right, top
  Vec2 size = sprite->Size();
  float left = b.x * scale, right = b.z * scale, top = b.w * scale, bottom = b.y * scale;
  if (left + right > rect.w && left + right > 0) {
    float k = rect.w / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > rect.h && top + bottom > 0) {
    float k = rect.h / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const float xs[4] = {rect.x, rect.x + left, rect.x + rect.w - right, rect.x + rect.w};
  const float ys[4] = {rect.y, rect.y + top, rect.y + rect.h - bottom, rect.y + rect.h};
  const float us[4] = {0, b.x / size.x, 1 - b.z / size.x, 1};
  const float vs[4] = {0, b.w / size.y, 1 - b.y / size.y, 1};
  auto texture = TextureOf(sprite);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (part.w <= 0 || part.h <= 0) continue;
      painter.DrawImage(part, texture, DrawColor(), {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
    }
}

void UiImage::PaintFilled(Painter2D& painter, const Rect& rect) const {
  float a = fillAmount_;
  if (a <= 0) return;
  auto texture = TextureOf(sprite);
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float x = fillOrigin == 1 ? rect.x + rect.w * (1 - a) : rect.x;
      float u = fillOrigin == 1 ? 1 - a : 0;
      painter.DrawImage({x, rect.y, rect.w * a, rect.h}, texture, DrawColor(), {u, 0, a, 1});
      break;
    }
    case FillMethod::Vertical: {
      float y = fillOrigin == 1 ? rect.y : rect.y + rect.h * (1 - a);  // 0 fills up from the bottom
      float v = fillOrigin == 1 ? 0 : 1 - a;
      painter.DrawImage({rect.x, y, rect.w, rect.h * a}, texture, DrawColor(), {0, v, 1, a});
      break;
    }
    case FillMethod::Radial360: PaintRadial(painter, rect, a); break;
  }
}

// A fan from the centre: the sweep is cut at the rectangle's corners so every triangle ends on a
// single edge, which keeps the filled shape exactly the rectangle's.
void UiImage::PaintRadial(Painter2D& painter, const Rect& rect, float amount) const {
  const float full = 2 * glm::pi<float>();
  const float sweep = amount * full;
  const Vec2 centre(rect.x + rect.w / 2, rect.y + rect.h / 2);
  const Vec2 half(rect.w / 2, rect.h / 2);
  const Vec2 start = RadialStart(fillOrigin);

  std::vector<float> cuts = {0, sweep};
  for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
    float a = SweepAngle(start, corner * half, fillClockwise);
    if (a > 0 && a < sweep) cuts.push_back(a);
  }
  std::sort(cuts.begin(), cuts.end());

  auto edgePoint = [&](float angle) {
    Vec2 d = Rotate(start, angle, fillClockwise);
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
  };
  auto uvOf = [&](Vec2 p) { return Vec2((p.x - rect.x) / rect.w, (p.y - rect.y) / rect.h); };
  auto texture = TextureOf(sprite);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (cuts[i + 1] - cuts[i] <= 1e-6f) continue;
    Vec2 a = edgePoint(cuts[i]), b = edgePoint(cuts[i + 1]);
    const Vec2 corners[4] = {centre, a, b, b};
    const Vec2 uvs[4] = {uvOf(centre), uvOf(a), uvOf(b), uvOf(b)};
    painter.DrawQuad(corners, uvs, DrawColor(), texture);
  }
}

}  // namespace hh
