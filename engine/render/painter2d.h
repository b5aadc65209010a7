// Painter2D: the 2D layer the UI draws with. Coordinates are drawable pixels of the screen, origin
// top-left, y down. Everything queued in a frame is drawn over the 3D cameras at the end of the
// frame, later quads over earlier ones; quads with the same texture and clip share one draw call
// unless a quad of another, queued between them, overlaps the later one.
//
//   Painter2D& p = engine.render().Painter();
//   p.SetClip(Rect{0, 0, 400, 300});                 // later quads are cut to this rectangle
//   p.FillRect({10, 10, 200, 40}, {0, 0, 0, 0.6f});
//   p.DrawImage({10, 60, 64, 64}, icon);             // texture from Texture::FromRGBA
//   p.DrawText("Level 1", {10, 10, 200, 40}, {.size = 28, .align = TextAlign::Center});
//   Vec2 size = p.MeasureText("Level 1", {.size = 28});
//
// Without a renderer (headless) calls are accepted and measuring works; nothing is drawn.
#pragma once

#include "engine/render/font.h"

#include <optional>
#include <string_view>
#include <vector>

namespace hh {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 24;  // pixels, the font's full height
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool wrap = true;   // break lines to the box's width
  bool bold = false;  // with no font given: DejaVu Sans Bold instead of Regular
  float lineSpacing = 1;
  std::shared_ptr<Font> font;  // null: the default font
};

class Painter2D {
 public:
  Vec2 ScreenSize() const { return screen_; }
  void SetScreenSize(Vec2 size) { screen_ = size; }

  // Clip for the quads that follow; nullopt: the whole screen.
  void SetClip(std::optional<Rect> clip) { clip_ = clip; }
  void FillRect(Rect r, Color color);
  // uv: the part of the texture, origin top-left, 0..1.
  void DrawImage(Rect r, const std::shared_ptr<Texture>& texture, Color tint = {1, 1, 1, 1},
                 Rect uv = {0, 0, 1, 1});
  // Any four corners (rotated quads, fills), clockwise from top-left on screen.
  void DrawQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const std::shared_ptr<Texture>& texture);
  // Lays text out inside box by the style's alignment, wrapping to its width.
  void DrawText(std::string_view text, Rect box, const TextStyle& style);
  // Width and height the text takes; wrapWidth 0: no wrapping.
  static Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0);

  // Render service: draws the queue on the current pass and empties it.
  void Flush(Renderer& renderer);
  void Discard();
  size_t QueuedQuads() const { return quads_.size(); }

 private:
  struct Quad {
    Vec2 p[4];
    Vec2 uv[4];
    Color color;
    std::shared_ptr<Texture> texture;
    std::optional<Rect> clip;
  };
  static std::shared_ptr<Font> FontOf(const TextStyle& style);

  Vec2 screen_{1280, 720};
  std::optional<Rect> clip_;
  std::vector<Quad> quads_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace hh
