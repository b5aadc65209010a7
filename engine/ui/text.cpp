#include "engine/ui/text.h"

#include "engine/scene/registry.h"

#include <algorithm>

namespace hh {

TextStyle Text::StyleAt(float scale) const {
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

std::string Text::Fitted(float width, float scale, TextStyle& style) const {
  if (wrap || (minFontSize <= 0 && !ellipsis)) return text;
  auto fits = [&](std::string_view line) { return Painter2D::MeasureText(line, style).x <= width + 0.5f; };
  if (fits(text)) return text;
  const float smallest = std::min(style.size, minFontSize * scale);
  // Widths grow with the size, nearly in proportion: a few steps land on the largest size that fits.
  for (int step = 0; step < 4 && minFontSize > 0 && style.size > smallest && !fits(text); ++step) {
    float measured = Painter2D::MeasureText(text, style).x;
    style.size = std::max(smallest, std::min(style.size * 0.97f, style.size * width / measured));
  }
  if (!ellipsis || fits(text)) return text;
  static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
  std::string cut = text;
  while (!cut.empty()) {
    // Drops one whole UTF-8 character, then the spaces before it.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    if (fits(cut + std::string(kEllipsis))) break;
  }
  return cut + std::string(kEllipsis);
}

void Text::Paint(Painter2D& painter, const Rect& rect, float scale) const {
  TextStyle style = StyleAt(scale);
  std::string shown = Fitted(rect.w, scale, style);
  painter.DrawText(shown, rect, style);
}

}  // namespace hh

HH_COMPONENT(hh::Text)
