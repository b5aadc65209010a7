#include "engine/audio/audio_service.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

namespace hh {
namespace {

int hookId = 0;

Transform* MainCameraTransform() {
  GameObject* camera = Runtime::Get().FindWithTag("MainCamera");
  return camera ? &camera->transform() : nullptr;
}

AudioService::ListenerFinder& Finder() {
  static AudioService::ListenerFinder finder = MainCameraTransform;
  return finder;
}

}  // namespace

AudioOutput AudioService::Install(bool headless) {
  Runtime::Get().RemoveHook(hookId);
  hookId = Runtime::Get().AddHook(Stage::EndOfFrame, &AudioService::EndOfFrame);
  AudioEngine& engine = AudioEngine::Get();
  return engine.Audible() ? engine.Output() : engine.OpenForRun(headless);
}

void AudioService::Uninstall() {
  Runtime::Get().RemoveHook(hookId);
  hookId = 0;
  AudioEngine::Get().Close();
}

void AudioService::SetListenerFinder(ListenerFinder finder) {
  Finder() = finder ? std::move(finder) : MainCameraTransform;
}

void AudioService::EndOfFrame() {
  AudioEngine& engine = AudioEngine::Get();
  if (Transform* listener = Finder()()) engine.SetListener(listener->Position(), listener->Rotation());
  for (AudioSource* source : AudioSource::All()) source->FollowObject();
  engine.Advance(Time::RealDelta());
}

}  // namespace hh
