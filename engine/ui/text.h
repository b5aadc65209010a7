// Text: a label drawn in the rectangle with a font (the default UI font unless one is named), a size
// in reference units, a colour, one of nine alignments and optional wrapping at the rectangle's
// width. A line that does not wrap and is wider than the rectangle may shrink down to minFontSize
// and, still too wide, end in an ellipsis ("…"), so text of any length stays in its box.
// Text widgets do not take pointer hits unless raycastTarget is set.
#pragma once

#include "engine/scene/field_reader.h"
#include "engine/ui/graphic.h"

#include <memory>
#include <string>

namespace hh {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("font", font);
    v("bold", bold);
    v("fontSize", fontSize);
    v("color", color);
    v("alignment", alignment);
    v("wrap", wrap);
    v("lineSpacing", lineSpacing);
    v("minFontSize", minFontSize);
    v("ellipsis", ellipsis);
    v("raycastTarget", raycastTarget);
  }

  std::string text;
  std::shared_ptr<Font> font;  // none: the default font
  bool bold = false;
  float fontSize = 32;  // reference units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  float minFontSize = 0;  // reference units; 0: never shrinks
  bool ellipsis = false;

  // The text as drawn in a rectangle of `width` screen pixels, with `style` (from StyleAt) shrunk
  // to the size it is drawn at.
  std::string Fitted(float width, float scale, TextStyle& style) const;

  // The painter's style for this label at a canvas scale (screen pixels per reference unit).
  TextStyle StyleAt(float scale) const;
  void Paint(Painter2D& painter, const Rect& rect, float scale) const override;

 private:
  // The last fit, so a label is measured again only when its text, box or size changes.
  struct Fit {
    std::string text, shown;
    float width = -1, size = 0, shownSize = 0;
    bool bold = false;
    const Font* font = nullptr;
  };
  mutable Fit fit_;
};

}  // namespace hh

HH_ENUM(hh::TextAnchor, {"UpperLeft", hh::TextAnchor::UpperLeft}, {"UpperCenter", hh::TextAnchor::UpperCenter},
        {"UpperRight", hh::TextAnchor::UpperRight}, {"MiddleLeft", hh::TextAnchor::MiddleLeft},
        {"MiddleCenter", hh::TextAnchor::MiddleCenter}, {"MiddleRight", hh::TextAnchor::MiddleRight},
        {"LowerLeft", hh::TextAnchor::LowerLeft}, {"LowerCenter", hh::TextAnchor::LowerCenter},
        {"LowerRight", hh::TextAnchor::LowerRight})
