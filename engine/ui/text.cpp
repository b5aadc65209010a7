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

void Text::Paint(Painter2D& painter, const Rect& rect, float scale) const {
  painter.DrawText(text, rect, StyleAt(scale));
}

}  // namespace hh

HH_COMPONENT(hh::Text)
