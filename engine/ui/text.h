// Text: a label drawn in the rectangle with a font (the default UI font unless one is named), a size
// in reference units, a colour, one of nine alignments and optional wrapping at the rectangle's
// width. It shows its text in the language in force (Strings) unless it holds a name or the like
// (translate off). What it shows stays inside its rectangle: a line that does not wrap and asks for
// it shrinks down to minFontSize and, still too wide, ends in an ellipsis ("…"); any other label
// draws smaller, down to kSmallestFit of its size, so a longer word in another language fits too.
// At the reader's larger text size (UiService::SetTextScale) it draws larger while its box holds it.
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
    v("translate", translate);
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
  bool translate = true;  // off for what the player typed or chose to see as it is

  static constexpr float kSmallestFit = 0.6f;

  // What the label shows: its text in the language in force.
  std::string_view Shown() const;
  // What is drawn in `rect` (screen pixels), with `style` (from StyleAt) grown by the UI's text scale
  // as far as the box holds, or shrunk, to the size it is drawn at; kept by the label until the next
  // call.
  const std::string& Fitted(const Rect& rect, float scale, TextStyle& style) const;

  // The painter's style for this label at a canvas scale (screen pixels per reference unit).
  TextStyle StyleAt(float scale) const;
  void Paint(Painter2D& painter, const Rect& rect, float scale) const override;

 private:
  // The last fit, so a label is measured again only when what it shows, its box or its size changes.
  struct Fit {
    std::string source, shown;
    float width = -1, height = -1, size = 0, grow = 1, shownSize = 0;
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
