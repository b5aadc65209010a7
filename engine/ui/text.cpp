/*
 * Works out which string a label draws and at what size. Paint builds a style at the canvas scale,
 * and Fitted then adjusts the size in that style and returns the string, cut if need be. The
 * result is kept in fit_ with the inputs it came from, so an unchanged label skips the measuring.
 */
#include "engine/ui/text.h"

#include "engine/core/runtime.h"
#include "engine/ui/strings.h"
#include "engine/ui/ui_service.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace hh {

TextStyle Text::StyleAt(float scale) const {
  // The nine anchors run row by row, so 5 (MiddleRight) gives column 5 % 3 = 2, Right, and row 5 /
  // 3 = 1, Middle.
  int a = std::clamp(static_cast<int>(alignment), 0, 8);  // scene files may give any integer
  static constexpr TextAlign kAlign[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
  static constexpr TextVAlign kVAlign[] = {TextVAlign::Top, TextVAlign::Middle, TextVAlign::Bottom};
  return {.size = fontSize * scale,
          .color = DrawColor(),
          .align = kAlign[a % 3],
          .valign = kVAlign[(a / 3) % 3],
          .wrap = wrap,
          .bold = bold,
          .lineSpacing = lineSpacing,
          .font = font};
}

std::string_view Text::Shown() const { return translate ? Strings::Tr(text) : std::string_view(text); }

const std::string& Text::Fitted(const Rect& rect, float scale, TextStyle& style) const {
  const std::string_view source = Shown();
  const float grow = runtime().ui().TextScale();
  // style.size is still the designed size here; the size found by the fit is kept apart, in
  // shownSize.
  if (fit_.source == source && fit_.width == rect.w && fit_.height == rect.h && fit_.size == style.size &&
      fit_.grow == grow && fit_.bold == style.bold && fit_.font == style.font.get()) {
    style.size = fit_.shownSize;
    return fit_.shown;
  }
  // The key must be stored before the loops below change style.size, or the next call would not
  // match it.
  fit_ = {.source = std::string(source), .width = rect.w, .height = rect.h, .size = style.size, .grow = grow,
          .bold = style.bold, .font = style.font.get()};
  auto done = [&](std::string shown) -> const std::string& {
    fit_.shown = std::move(shown);
    fit_.shownSize = style.size;
    return fit_.shown;
  };
  const std::string text(source);
  // The reader's larger text: as large as asked while the box holds it, never below the designed size.
  const float designed = style.size;
  // At 20 with a text scale of 1.3, tries 26, 24.4, 23.0 and so on, and stops at 20 even if that
  // is too big.
  for (style.size = designed * grow; style.size > designed; style.size = std::max(designed, style.size * 0.94f)) {
    const Vec2 m = Painter2D::MeasureText(text, style, wrap ? rect.w : 0);
    if (m.x <= rect.w + 0.5f && m.y <= rect.h + 0.5f) break;
  }
  // These labels must fit in height as well as width. They shrink by 6% a step to the floor, where
  // the text is returned whole even if it still overflows.
  if (wrap || (minFontSize <= 0 && !ellipsis)) {
    const float smallest = style.size * kSmallestFit;
    for (;;) {
      const Vec2 m = Painter2D::MeasureText(text, style, wrap ? rect.w : 0);
      if ((m.x <= rect.w + 0.5f && m.y <= rect.h + 0.5f) || style.size <= smallest) return done(text);
      style.size = std::max(smallest, style.size * 0.94f);
    }
  }
  const float width = rect.w;
  auto fits = [&](std::string_view line) { return Painter2D::MeasureText(line, style).x <= width + 0.5f; };
  if (fits(text)) return done(text);
  // The min keeps a minFontSize above the current size from enlarging the text.
  const float smallest = std::min(style.size, minFontSize * scale);
  // Widths grow with the size, nearly in proportion: a few steps land on the largest size that fits.
  for (int step = 0; step < 4 && minFontSize > 0 && style.size > smallest && !fits(text); ++step) {
    float measured = Painter2D::MeasureText(text, style).x;
    // Size 40 measuring 250 in a width of 200 goes to 32. The 0.97 forces a real step when the
    // estimate barely moves.
    style.size = std::max(smallest, std::min(style.size * 0.97f, style.size * width / measured));
  }
  if (!ellipsis || fits(text)) return done(text);
  static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
  // The longest run of whole UTF-8 characters that fits with the ellipsis after it.
  std::vector<size_t> ends;
  // Bytes of the form 10xxxxxx continue a character, so a cut never falls before one: "né" is
  // three bytes with ends 1 and 3.
  for (size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
  // `high` may start at the full length because the whole text has just failed to fit, even
  // without the ellipsis.
  size_t low = 0, high = ends.size();  // characters: low fit (none always does), high does not
  while (high - low > 1) {
    size_t mid = (low + high) / 2;
    (fits(text.substr(0, ends[mid - 1]) + std::string(kEllipsis)) ? low : high) = mid;
  }
  // Trailing spaces go too, so the ellipsis follows the last word directly.
  std::string cut = text.substr(0, low ? ends[low - 1] : 0);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return done(cut + std::string(kEllipsis));
}

void Text::Paint(Painter2D& painter, const Rect& rect, float scale) const {
  TextStyle style = StyleAt(scale);
  painter.DrawText(Fitted(rect, scale, style), rect, style);
}

}  // namespace hh
