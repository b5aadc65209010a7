/*
 * Hands the UI's component types, one slider operation and the sprite resolver to the scene
 * registry, so that loading can turn names into objects.
 */
#include "engine/ui/scene_types.h"

#include "engine/scene/assets.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/look_pad.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shrink_to_fit.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

#include <string>

namespace hh {

void RegisterUiSceneTypes() {
  HH_COMPONENT(hh::Button);
  HH_COMPONENT(hh::Canvas);
  HH_COMPONENT(hh::InputField);
  HH_COMPONENT(hh::Joystick);
  HH_COMPONENT(hh::LookPad);
  HH_COMPONENT(hh::PointerHandler);
  HH_COMPONENT(hh::RawImage);
  HH_COMPONENT(hh::RectTransform);
  HH_COMPONENT(hh::ShrinkToFit);
  HH_COMPONENT(hh::Slider);
  // This is the notifying setter: a call through it runs onValueChanged if the settled value
  // differs.
  HH_OPERATION(hh::Slider, SetValue);
  HH_COMPONENT(hh::Text);
  HH_COMPONENT_NAMED(hh::UiImage, "Image");
  // A null from Sprite::Find, for a missing picture, is passed on as it is.
  Assets::RegisterResolver<Sprite>("sprite", [](const std::string& name) { return Sprite::Find(name); });
}

}  // namespace hh
