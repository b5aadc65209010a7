// Text: a label drawn in the rectangle with a font (the default UI font unless one is named), a size
// in reference units, a colour, one of nine alignments and optional wrapping at the rectangle's
// width. It shows its text in the language in force (Strings) unless it holds a name or the like
// (translate off), and draws smaller when what it shows would not fit its rectangle, down to
// kSmallestFit of its size, so a longer word in another language never spills out of its box.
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
  bool translate = true;  // off for what the player typed or chose to see as it is

  static constexpr float kSmallestFit = 0.6f;

  // What the label shows: its text in the language in force.
  std::string_view Shown() const;
  // The size, in screen pixels, at which Shown() fits `rect` at this style.
  float FittedSize(const Rect& rect, const TextStyle& style) const;

  // The painter's style for this label at a canvas scale (screen pixels per reference unit).
  TextStyle StyleAt(float scale) const;
  void Paint(Painter2D& painter, const Rect& rect, float scale) const override;

 private:
  // The last fit, kept while what is shown, the box and the asked size stay the same.
  struct Fit {
    std::string shown;
    float width = -1, height = -1, asked = -1, size = 0;
  };
  mutable Fit fit_;
};

}  // namespace hh

HH_ENUM(hh::TextAnchor, {"UpperLeft", hh::TextAnchor::UpperLeft}, {"UpperCenter", hh::TextAnchor::UpperCenter},
        {"UpperRight", hh::TextAnchor::UpperRight}, {"MiddleLeft", hh::TextAnchor::MiddleLeft},
        {"MiddleCenter", hh::TextAnchor::MiddleCenter}, {"MiddleRight", hh::TextAnchor::MiddleRight},
        {"LowerLeft", hh::TextAnchor::LowerLeft}, {"LowerCenter", hh::TextAnchor::LowerCenter},
        {"LowerRight", hh::TextAnchor::LowerRight})
