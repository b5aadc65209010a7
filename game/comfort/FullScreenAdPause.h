// FullScreenAdPause: a full-screen ad stops the game, as a phone does while an ad's own screen is in
// front: from the frame after the ad opens until it closes, game time stands still (the intro, the
// objective's typing, the countdown, the keeper, tweens on game time) and the audio is paused. The
// time scale keeps whatever the game sets meanwhile and takes effect when the ad closes; the audio
// goes back to how it was. Depends on engine/core, engine/audio and sdk/api.
#pragma once

namespace hh {
class Runtime;
}

class FullScreenAdPause {
 public:
  // Watches the test ads once a frame, at the frame's end.
  static void Attach(hh::Runtime& runtime);
};
