// Translates SDL's events into Input events: fingers (several at once, each with its own id), the
// left mouse button as one more finger (SDL's touch-emulated mouse events are skipped, so a finger
// never counts twice), keys and typed text. SDL stays out of this header.
#pragma once

#include "engine/math/math.h"

union SDL_Event;

namespace hh {

class InputService;

// Call once after SDL's video is up: fingers must not also arrive as mouse events or the reverse.
void ConfigureSdlTouch();

// Feeds one event to `input`; true when it was an input event. pixelsPerPoint turns mouse coordinates (window
// points) into screen pixels on high-DPI screens.
bool FeedSdlEvent(InputService& input, const SDL_Event& event, Vec2 pixelsPerPoint = {1, 1});

}  // namespace hh
