#include "engine/ui/text.h"

#include "engine/scene/registry.h"
#include "engine/ui/strings.h"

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

std::string_view Text::Shown() const { return translate ? Strings::Tr(text) : std::string_view(text); }

float Text::FittedSize(const Rect& rect, const TextStyle& style) const {
  const std::string_view shown = Shown();
  if (fit_.shown == shown && fit_.width == rect.w && fit_.height == rect.h && fit_.asked == style.size)
    return fit_.size;
  TextStyle tried = style;
  const float smallest = style.size * kSmallestFit;
  for (;;) {
    const Vec2 m = Painter2D::MeasureText(shown, tried, wrap ? rect.w : 0);
    if ((m.x <= rect.w + 0.5f && m.y <= rect.h + 0.5f) || tried.size <= smallest) break;
    tried.size = std::max(smallest, tried.size * 0.94f);
  }
  fit_ = {std::string(shown), rect.w, rect.h, style.size, tried.size};
  return tried.size;
}

void Text::Paint(Painter2D& painter, const Rect& rect, float scale) const {
  TextStyle style = StyleAt(scale);
  if (!text.empty()) style.size = FittedSize(rect, style);
  painter.DrawText(Shown(), rect, style);
}

}  // namespace hh

HH_COMPONENT(hh::Text)
