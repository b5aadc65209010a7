/*
 * Runs the audio engine while the service is open: EndOfFrame places the listener, then the
 * sources, and only then advances the engine, so the step uses this frame's positions.
 */
#include "engine/audio/audio_service.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

namespace hh {
AudioService::AudioService(Runtime& runtime) : runtime_(runtime) { SetListenerFinder(nullptr); }
AudioService::~AudioService() {
  if (open_) Close();
}

AudioOutput AudioService::Open(bool headless) {
  open_ = true;
  AudioEngine& engine = AudioEngine::Get();
  // An output that is already audible is kept, whatever headless says.
  return engine.Audible() ? engine.Output() : engine.OpenForRun(headless);
}

void AudioService::Close() {
  open_ = false;
  AudioEngine::Get().Close();
}

void AudioService::SetListenerFinder(ListenerFinder finder) {
  if (finder) {
    finder_ = std::move(finder);
    return;
  }
  // Looks the camera up on each call, so it may be replaced between frames; with none, the
  // listener stays where it was.
  finder_ = [this]() -> Transform* {
    GameObject* camera = runtime_.FindWithTag("MainCamera");
    return camera ? &camera->transform() : nullptr;
  };
}

void AudioService::EndOfFrame() {
  if (!open_) return;
  AudioEngine& engine = AudioEngine::Get();
  if (Transform* listener = finder_()) engine.SetListener(listener->Position(), listener->Rotation());
  for (AudioSource* source : sources_) source->FollowObject();
  engine.Advance(runtime_.time().RealDelta());
}

}  // namespace hh
