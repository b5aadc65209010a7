/*
 * Queues textured, coloured quads during a frame and draws them in batches at its end. Rectangles,
 * images and text glyphs all become quads through DrawQuad, which stores the current clip with
 * each one. Flush groups the queue by texture and clip without changing what covers what, then
 * sends each group as one stream of vertices and empties the queue.
 */
#include "engine/render/painter2d.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace hh {
namespace {

// Two absent clips are the same; two present ones must match exactly.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

}  // namespace

void Painter2D::FillRect(Rect r, Color color) { DrawImage(r, nullptr, color); }

void Painter2D::DrawImage(Rect r, const std::shared_ptr<Texture>& texture, Color tint, Rect uv) {
  // Clockwise from top-left, in step with uvs below; Flush builds its triangles on this order.
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  DrawQuad(corners, uvs, tint, texture);
}

void Painter2D::DrawQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const std::shared_ptr<Texture>& texture) {
  if (color.a <= 0) return;
  // The quad shares ownership of its texture, so the caller may let go of it before Flush.
  Quad q{{corners[0], corners[1], corners[2], corners[3]}, {uvs[0], uvs[1], uvs[2], uvs[3]}, color, texture, clip_};
  // Render textures keep their rows from the bottom.
  if (texture && texture->RowsFromBottom())
    for (Vec2& t : q.uv) t.y = 1 - t.y;
  quads_.push_back(std::move(q));
}

std::shared_ptr<Font> Painter2D::FontOf(const TextStyle& style) {
  return style.font ? style.font : Font::Default(style.bold);
}

Vec2 Painter2D::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
  auto font = FontOf(style);
  if (!font) return {0, 0};
  Vec2 size = font->Measure(text, style.size, wrapWidth);
  // The font reports only a total height, so the number of lines is recovered from it.
  const auto lines = std::round(size.y / font->LineHeight(style.size));
  // Spacing applies between lines, not after the last: three lines of height 24 at spacing 1.5
  // take 24 * (1 + 2 * 1.5) = 96, the total DrawText aligns by.
  size.y = font->LineHeight(style.size) * (1 + (lines - 1) * style.lineSpacing);
  return size;
}

void Painter2D::DrawText(std::string_view text, Rect box, const TextStyle& style) {
  auto font = FontOf(style);
  if (!font || text.empty()) return;
  const auto lines = font->Layout(text, style.size, style.wrap ? box.w : 0);
  const float lineHeight = font->LineHeight(style.size) * style.lineSpacing;
  const float total = font->LineHeight(style.size) + lineHeight * static_cast<float>(lines.size() - 1);
  float y = box.y;
  // Text taller than the box gives a negative offset here and sticks out equally above and below.
  if (style.valign == TextVAlign::Middle) y += (box.h - total) / 2;
  if (style.valign == TextVAlign::Bottom) y += box.h - total;
  const std::shared_ptr<Texture> atlas = font->Atlas(style.size, text);
  const float ascent = font->Ascent(style.size);
  for (const TextLine& line : lines) {
    float x = box.x;
    if (style.align == TextAlign::Center) x += (box.w - line.width) / 2;
    if (style.align == TextAlign::Right) x += box.w - line.width;
    // Whole pixels keep the glyphs sharp.
    const float baseline = std::round(y + ascent);
    x = std::round(x);
    for (const TextLine::Glyph& g : line.glyphs) {
      const Font::GlyphQuad q = font->Quad(g.codepoint, style.size);
      // Skipping a glyph with nothing to draw keeps the gap, since each glyph carries its own
      // offset in the line.
      if (!q.visible) continue;
      const float gx = x + g.x;
      const Vec2 corners[4] = {{gx + q.x0, baseline + q.y0}, {gx + q.x1, baseline + q.y0},
                               {gx + q.x1, baseline + q.y1}, {gx + q.x0, baseline + q.y1}};
      const Vec2 uvs[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
      DrawQuad(corners, uvs, style.color, atlas);
    }
    // y stays unrounded, so the rounding of baselines does not add up over many lines.
    y += lineHeight;
  }
}

// Drops the queue undrawn; the clip and screen size stay as set.
void Painter2D::Discard() { quads_.clear(); }

void Painter2D::Flush(Renderer& renderer) {
  if (quads_.empty()) return;
  FrameUniforms frame;
  // Bottom is the screen height and top is 0, which makes y run downwards in pixels.
  frame.projection = glm::ortho(0.0f, screen_.x, screen_.y, 0.0f, -1.0f, 1.0f);
  renderer.SetFrame(frame);
  DrawParams params;
  params.lit = false;
  params.blend = Blend::Alpha;
  params.depthTest = false;
  params.depthWrite = false;
  params.cull = false;
  // A quad joins the latest batch of its texture and clip when no quad of the batches after that
  // one overlaps it: what covers what is kept, and a UI that alternates panels, text and icons
  // takes a draw per texture rather than one per change.
  struct Batch {
    // Batches point into quads_, so the queue must not change until they are drawn.
    const Quad* first;
    Vec2 min, max;  // round its quads, as clipped
    std::vector<const Quad*> quads;
  };
  std::vector<Batch> batches;
  for (const Quad& q : quads_) {
    Vec2 lo = glm::min(glm::min(q.p[0], q.p[1]), glm::min(q.p[2], q.p[3]));
    Vec2 hi = glm::max(glm::max(q.p[0], q.p[1]), glm::max(q.p[2], q.p[3]));
    if (q.clip) {
      lo = glm::max(lo, Vec2(q.clip->x, q.clip->y));
      hi = glm::min(hi, Vec2(q.clip->x + q.clip->w, q.clip->y + q.clip->h));
    }
    Batch* into = nullptr;
    // Searches from the newest batch back. Say a panel, then text on it, then a second panel: if
    // that one is clear of the text it joins the first panel's batch, two draws in all; if it
    // overlaps the text the search stops and it starts a third.
    for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
      if (b->first->texture == q.texture && SameClip(b->first->clip, q.clip)) {
        into = &*b;
        break;
      }
      // Quads that only touch share no pixel.
      if (lo.x < b->max.x && b->min.x < hi.x && lo.y < b->max.y && b->min.y < hi.y) break;
    }
    if (!into) into = &batches.emplace_back(Batch{&q, lo, hi, {}});
    // The box covers gaps between its quads too, so a quad in a gap may cost an extra draw but
    // never a wrong order.
    into->min = glm::min(into->min, lo);
    into->max = glm::max(into->max, hi);
    into->quads.push_back(&q);
  }
  for (const Batch& b : batches) {
    // Cleared rather than remade, so the buffers' memory serves every batch and later frames.
    vertices_.clear();
    indices_.clear();
    for (const Quad* q : b.quads) {
      const auto base = static_cast<uint32_t>(vertices_.size());
      for (int k = 0; k < 4; ++k)
        vertices_.push_back({Vec3(q->p[k], 0), {0, 0, 1}, {q->color.r, q->color.g, q->color.b, q->color.a}, q->uv[k]});
      indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    const Quad& first = *b.first;
    if (first.clip) {
      const Rect& c = *first.clip;
      // Rounds outwards so that partly covered pixels stay: x 10.5 with width 20 becomes 10 to 31,
      // a width of 21.
      const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
      renderer.SetScissor(IRect{x0, y0, static_cast<int>(std::ceil(c.x + c.w)) - x0,
                                static_cast<int>(std::ceil(c.y + c.h)) - y0});
    } else {
      renderer.SetScissor(std::nullopt);
    }
    params.texture = first.texture ? first.texture->Gpu() : 0;
    renderer.DrawStream(vertices_, indices_, params);
  }
  // Lifts the last batch's scissor, which would otherwise cut whatever is drawn next.
  renderer.SetScissor(std::nullopt);
  quads_.clear();
}

}  // namespace hh
