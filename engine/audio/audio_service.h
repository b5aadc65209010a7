// AudioService: ties the audio engine to the runtime. Opening it opens the run's output (the one
// place that picks device or loopback); while open, its end-of-frame step puts the listener on the
// main camera, moves 3D sources with their objects and, in loopback, advances playback by the
// frame's real time, so headless runs hear exactly what the virtual clock says. The engine context
// owns it.
#pragma once

#include "engine/audio/audio_engine.h"

#include <functional>
#include <vector>

namespace hh {

class AudioSource;
class Runtime;
class Transform;

class AudioService {
 public:
  explicit AudioService(Runtime& runtime);
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  AudioOutput Open(bool headless);  // safe to call again
  void Close();                     // stops the end-of-frame work and closes the output
  const bool& IsOpen() const { return open_; }  // the EndOfFrame step runs only while open

  // Where the listener stands; by default the active object tagged "MainCamera", if any.
  using ListenerFinder = std::function<Transform*()>;
  void SetListenerFinder(ListenerFinder finder);

  // The EndOfFrame step; does nothing while closed.
  void EndOfFrame();

  // The sources of the running scenes, in creation order; they enter and leave it themselves.
  std::vector<AudioSource*>& Sources() { return sources_; }

 private:
  Runtime& runtime_;
  bool open_ = false;
  ListenerFinder finder_;
  std::vector<AudioSource*> sources_;
};

}  // namespace hh
