// AudioService: ties the audio engine to the runtime. Installing it opens the run's output (the one
// place that picks device or loopback) and adds an end-of-frame hook that puts the listener on the
// main camera, moves 3D sources with their objects and, in loopback, advances playback by the
// frame's real time, so headless runs hear exactly what the virtual clock says.
#pragma once

#include "engine/audio/audio_engine.h"

#include <functional>

namespace hh {

class Transform;

class AudioService {
 public:
  // Safe to call again (for example after Runtime::Reset, which drops hooks).
  static AudioOutput Install(bool headless);
  static void Uninstall();  // removes the hook and closes the output

  // Where the listener stands; by default the active object tagged "MainCamera", if any.
  using ListenerFinder = std::function<Transform*()>;
  static void SetListenerFinder(ListenerFinder finder);

  static void EndOfFrame();  // the hook's work, exposed for tests that drive frames themselves
};

}  // namespace hh
