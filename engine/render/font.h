// Fonts: TrueType faces rasterised with stb_truetype into glyph atlases (one byte of coverage a
// pixel) at a few fixed pixel sizes, each holding the glyphs drawn at its size so far (a title's few
// letters, not the whole alphabet at 150 pixels), other sizes drawn scaled from the next one up;
// line layout with wrapping, and measuring. Works without a renderer, so layout and measuring
// behave the same in headless runs.
#pragma once

#include "engine/render/texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

struct TextLine {
  struct Glyph {
    uint32_t codepoint;
    float x;  // pen position from the line's start, pixels
  };
  std::vector<Glyph> glyphs;
  float width = 0;
};

class Font {
 public:
  ~Font();
  // Null with *error set when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
  // DejaVu Sans (regular or bold) from <asset directory>/fonts, else the game's asset folder's fonts/.
  static std::shared_ptr<Font> Default(bool bold = false);
  // Where Default looks first; set by the app or tests.
  static void SetAssetDirectory(std::string directory);

  float Ascent(float size) const;      // pixels above the baseline
  float LineHeight(float size) const;  // baseline to baseline
  // Breaks at newlines and, with wrapWidth > 0, at spaces (or inside a word that is too long).
  std::vector<TextLine> Layout(std::string_view utf8, float size, float wrapWidth = 0) const;
  Vec2 Measure(std::string_view utf8, float size, float wrapWidth = 0) const;

  struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels relative to the pen on the baseline
    float u0, v0, u1, v1;
    bool visible;
  };
  GlyphQuad Quad(uint32_t codepoint, float size) const;
  // The atlas of the size, with the glyphs of `text` packed into it first: quads of that text taken
  // after this call are on the texture it returns.
  const std::shared_ptr<Texture>& Atlas(float size, std::string_view text = {}) const;

 private:
  struct SizeAtlas;
  Font() = default;
  SizeAtlas& AtlasFor(float size, std::string_view text) const;
  float Advance(uint32_t codepoint, uint32_t next, float size) const;

  std::shared_ptr<const std::vector<unsigned char>> data_;  // shared with atlases that pack again
  struct Info;
  std::unique_ptr<Info> info_;
  mutable std::map<int, std::unique_ptr<SizeAtlas>> atlases_;
};

}  // namespace hh
