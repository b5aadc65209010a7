// UiImage ("Image" in scene files; hh::Image is a picture in memory): a sprite, or a plain colour
// without one, drawn over the rectangle whole (Simple), with its borders kept (Sliced), or in part
// (Filled): horizontally, vertically or radially by fillAmount, 0..1, as progress bars and hold
// controls show.
#pragma once

#include "engine/scene/field_reader.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace hh {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UiImage : public Graphic {
 public:
  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("fillAmount", fillAmount_);
  }

  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // kept within 0..1

  void Paint(Painter2D& painter, const Rect& rect, float scale) const override;

 private:
  void PaintSliced(Painter2D& painter, const Rect& rect, float scale) const;
  void PaintFilled(Painter2D& painter, const Rect& rect) const;
  void PaintRadial(Painter2D& painter, const Rect& rect, float amount) const;

  float fillAmount_ = 1;
};

}  // namespace hh

HH_ENUM(hh::ImageType, {"Simple", hh::ImageType::Simple}, {"Sliced", hh::ImageType::Sliced},
        {"Filled", hh::ImageType::Filled})
HH_ENUM(hh::FillMethod, {"Horizontal", hh::FillMethod::Horizontal}, {"Vertical", hh::FillMethod::Vertical},
        {"Radial360", hh::FillMethod::Radial360})
