// The UI module: screen-space canvases scaled from a reference resolution, rect transforms with
// anchors and pivots, widgets (Text, UiImage, RawImage, Button, Slider, InputField, PointerHandler),
// the on-screen move Joystick and LookPad, ShrinkToFit for blocks in narrow columns, sprites by
// name, and the UiService that lays them out, routes each pointer to the topmost control under it
// and draws them in the overlay stage.
// Depends on engine/core, engine/input (pointers, virtual buttons), engine/render (Painter2D,
// textures, fonts) and engine/scene (event lists, registration for scene files).
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/look_pad.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/shrink_to_fit.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
