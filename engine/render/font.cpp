#include "engine/render/font.h"

#include "engine/platform/asset_dir.h"
#include "engine/platform/atomic_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBTT_STATIC
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace hh {
namespace {

struct Range {
  uint32_t first, count;
};
// Latin-1 and the typographic quotes, dash and ellipsis; anything else shows as '?'.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2013, 2}, {0x2018, 6}, {0x2026, 1}};

bool InRanges(uint32_t cp) {
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [cp](const Range& r) { return cp >= r.first && cp < r.first + r.count; });
}

std::string& AssetDirectory() {
  static std::string dir;
  return dir;
}

uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return '?';
  uint32_t cp = c & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// The codepoint as UTF-8 in `out`.
std::string_view Utf8(uint32_t cp, char (&out)[4]) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return {out, 1};
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return {out, 2};
  }
  out[0] = static_cast<char>(0xE0 | (cp >> 12));
  out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return {out, 3};
}

}  // namespace

struct Font::Info {
  stbtt_fontinfo info;
};

struct Font::SizeAtlas {
  int pixelSize = 0;
  std::vector<uint32_t> codepoints;  // ascending; chars[i] is codepoints[i]'s
  std::vector<stbtt_packedchar> chars;
  std::shared_ptr<Texture> texture;

  const stbtt_packedchar* Find(uint32_t cp) const {
    const auto it = std::lower_bound(codepoints.begin(), codepoints.end(), cp);
    return it != codepoints.end() && *it == cp ? &chars[static_cast<size_t>(it - codepoints.begin())] : nullptr;
  }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  std::string data, why;
  if (!ReadWholeFile(path, data, why)) {
    if (error) *error = "cannot open font " + path;
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->data_ = std::make_shared<const std::vector<unsigned char>>(data.begin(), data.end());
  font->info_ = std::make_unique<Info>();
  const int offset = stbtt_GetFontOffsetForIndex(font->data_->data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info_->info, font->data_->data(), offset)) {
    if (error) *error = "not a TrueType font: " + path;
    return nullptr;
  }
  return font;
}

void Font::SetAssetDirectory(std::string directory) { AssetDirectory() = std::move(directory); }

std::shared_ptr<Font> Font::Default(bool bold) {
  static std::shared_ptr<Font> cache[2];
  auto& slot = cache[bold ? 1 : 0];
  if (slot) return slot;
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const std::string& dir : {AssetDirectory(), AssetDir().string()}) {
    const std::string path = dir + "/fonts/" + file;
    if (!dir.empty() && std::filesystem::exists(path) && (slot = Load(path))) return slot;
  }
  return nullptr;
}

namespace {

// Atlases exist at these pixel sizes only; text of another size is drawn scaled down from the next
// one up (at most a fifth smaller), so a screen of many text sizes holds a few atlases.
constexpr int kAtlasSizes[] = {8, 10, 12, 15, 19, 24, 30, 38, 48, 60, 75, 94, 118, 148, 185, 232};

int AtlasSizeFor(float size) {
  const int px = static_cast<int>(std::ceil(size - 0.01f));
  for (int s : kAtlasSizes)
    if (s >= px) return s;
  return std::end(kAtlasSizes)[-1];
}

// Small text packs every printable ASCII glyph at once: a screen of labels then packs each size once.
constexpr int kWholeAsciiBelow = 40;

struct PackedGlyphs {
  int side = 0, rows = 0;
  std::vector<uint8_t> coverage;  // side * rows bytes
};

// The glyphs of `codepoints` at px in the smallest square that holds them, cut to the rows used.
PackedGlyphs Pack(const unsigned char* font, int px, std::vector<uint32_t> codepoints, std::vector<stbtt_packedchar>* chars) {
  // Oversampling keeps small text crisp at sub-pixel pen positions.
  const int over = px < 40 ? 2 : 1;
  int side = 64;
  const auto count = static_cast<int>(codepoints.size());
  while (side * side < 3 * count * (px + 2) * (px + 2) * over / 2) side *= 2;
  std::vector<int> cps(codepoints.begin(), codepoints.end());
  for (;; side *= 2) {
    std::vector<uint8_t> alpha(static_cast<size_t>(side) * side);
    stbtt_pack_context pc;
    stbtt_PackBegin(&pc, alpha.data(), side, side, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pc, over, 1);
    chars->assign(codepoints.size(), {});
    stbtt_pack_range range{static_cast<float>(px), 0, cps.data(), count, chars->data(), 0, 0};
    const bool ok = stbtt_PackFontRanges(&pc, font, 0, &range, 1);
    stbtt_PackEnd(&pc);
    if (!ok && side < 4096) continue;
    // The packer fills rows from the top; the rows below the last glyph are cut off.
    int used = 1;
    for (const stbtt_packedchar& c : *chars) used = std::max(used, static_cast<int>(c.y1) + 1);
    const int rows = std::min(side, (used + 3) / 4 * 4);
    alpha.resize(static_cast<size_t>(side) * rows);
    alpha.shrink_to_fit();
    return {side, rows, std::move(alpha)};
  }
}

}  // namespace

// The size's atlas with every glyph of `text` in it: a glyph not yet there packs the atlas again with
// it (a new texture; the old one lives on in what was drawn with it).
Font::SizeAtlas& Font::AtlasFor(float size, std::string_view text) const {
  const int px = AtlasSizeFor(size);
  auto& slot = atlases_[px];
  std::vector<uint32_t> wanted;
  if (!slot) {
    slot = std::make_unique<SizeAtlas>();
    slot->pixelSize = px;
    wanted.push_back('?');  // what stands in for a glyph the font lacks
    if (px < kWholeAsciiBelow)
      for (uint32_t cp = 32; cp < 127; ++cp) wanted.push_back(cp);
  }
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodepoint(text, i);
    if (InRanges(cp) && !slot->Find(cp)) wanted.push_back(cp);
  }
  if (wanted.empty()) return *slot;
  wanted.insert(wanted.end(), slot->codepoints.begin(), slot->codepoints.end());
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  slot->codepoints = wanted;
  PackedGlyphs packed = Pack(data_->data(), px, wanted, &slot->chars);
  // The atlas holds no pixels of its own: the driver keeps the uploaded copy, and a new renderer
  // has them packed again (the same glyphs land in the same places); so does the first renderer when
  // none draws yet (headless).
  auto pending = std::make_shared<std::vector<uint8_t>>();
  if (Renderer::Active()) *pending = std::move(packed.coverage);
  slot->texture = Texture::Coverage(packed.side, packed.rows, [data = data_, px, wanted, pending]() mutable {
    if (!pending->empty()) return std::exchange(*pending, {});
    std::vector<stbtt_packedchar> chars;
    return Pack(data->data(), px, wanted, &chars).coverage;
  });
  return *slot;
}

const std::shared_ptr<Texture>& Font::Atlas(float size, std::string_view text) const { return AtlasFor(size, text).texture; }

float Font::Ascent(float size) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->info, &ascent, &descent, &gap);
  return static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info_->info, size);
}

float Font::LineHeight(float size) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->info, &ascent, &descent, &gap);
  return static_cast<float>(ascent - descent + gap) * stbtt_ScaleForPixelHeight(&info_->info, size);
}

// From the font's own metrics, which is what a size's atlas stores scaled: measuring must not pack
// an atlas, since fitting a label to its box measures it at many trial sizes, and every atlas kept
// its bitmap (up to 80 MB at the large sizes) for good.
float Font::Advance(uint32_t cp, uint32_t next, float size) const {
  const float fontScale = stbtt_ScaleForPixelHeight(&info_->info, size);
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info_->info, static_cast<int>(InRanges(cp) ? cp : '?'), &advance, &bearing);
  float adv = static_cast<float>(advance) * fontScale;
  if (next) {
    adv += static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(cp), static_cast<int>(next))) *
           fontScale;
  }
  return adv;
}

Font::GlyphQuad Font::Quad(uint32_t cp, float size) const {
  const uint32_t shown = InRanges(cp) ? cp : '?';
  char utf8[4];
  const SizeAtlas& a = AtlasFor(size, Utf8(shown, utf8));
  const stbtt_packedchar* pc = a.Find(shown);
  if (!pc) pc = a.Find('?');
  const float scale = size / static_cast<float>(a.pixelSize);
  const auto w = static_cast<float>(a.texture->Width()), h = static_cast<float>(a.texture->Height());
  return {pc->xoff * scale,  pc->yoff * scale,  pc->xoff2 * scale, pc->yoff2 * scale,
          pc->x0 / w,        pc->y0 / h,        pc->x1 / w,        pc->y1 / h,
          pc->x1 > pc->x0 && cp != ' '};
}

std::vector<TextLine> Font::Layout(std::string_view utf8, float size, float wrapWidth) const {
  std::vector<uint32_t> cps;
  for (size_t i = 0; i < utf8.size();) cps.push_back(NextCodepoint(utf8, i));
  const float space = Advance(' ', 0, size);
  std::vector<TextLine> lines(1);
  auto place = [&](TextLine& line, const std::vector<uint32_t>& word, size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      line.glyphs.push_back({word[k], line.width});
      line.width += Advance(word[k], k + 1 < to ? word[k + 1] : 0, size);
    }
  };
  auto width = [&](const std::vector<uint32_t>& word, size_t from, size_t to) {
    float w = 0;
    for (size_t k = from; k < to; ++k) w += Advance(word[k], k + 1 < to ? word[k + 1] : 0, size);
    return w;
  };
  std::vector<uint32_t> word;
  int pendingSpaces = 0;
  auto flushWord = [&] {
    if (word.empty()) return;
    const float gap = lines.back().glyphs.empty() ? 0 : space * static_cast<float>(pendingSpaces);
    if (wrapWidth > 0 && !lines.back().glyphs.empty() && lines.back().width + gap + width(word, 0, word.size()) > wrapWidth) {
      lines.emplace_back();
    } else {
      lines.back().width += gap;
    }
    size_t from = 0;
    // A word longer than the line is broken where it no longer fits.
    while (wrapWidth > 0 && width(word, from, word.size()) > wrapWidth - lines.back().width) {
      size_t to = from + 1;
      while (to < word.size() && lines.back().width + width(word, from, to + 1) <= wrapWidth) ++to;
      place(lines.back(), word, from, to);
      from = to;
      if (from >= word.size()) break;
      lines.emplace_back();
    }
    place(lines.back(), word, from, word.size());
    word.clear();
    pendingSpaces = 0;
  };
  for (uint32_t cp : cps) {
    if (cp == '\n') {
      flushWord();
      lines.emplace_back();
      pendingSpaces = 0;
    } else if (cp == ' ') {
      flushWord();
      ++pendingSpaces;
    } else {
      word.push_back(cp);
    }
  }
  flushWord();
  return lines;
}

Vec2 Font::Measure(std::string_view utf8, float size, float wrapWidth) const {
  const auto lines = Layout(utf8, size, wrapWidth);
  float w = 0;
  for (const TextLine& l : lines) w = std::max(w, l.width);
  return {w, LineHeight(size) * static_cast<float>(lines.size())};
}

}  // namespace hh
