// Graphic: the base of the UI's visible widgets (Image, RawImage, Text): a colour, whether it takes
// pointer hits (raycastTarget), and a tint that controls such as buttons multiply in for their
// pressed and disabled looks. Widgets draw themselves through the render module's Painter2D.
#pragma once

#include "engine/core/component.h"
#include "engine/render/painter2d.h"

namespace hh {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  void SetTint(Color tint) { tint_ = tint; }
  Color Tint() const { return tint_; }
  Color DrawColor() const;  // colour times tint

  // rect: screen pixels, origin top-left; scale: screen pixels per reference unit.
  virtual void Paint(Painter2D& painter, const Rect& rect, float scale) const = 0;

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace hh
