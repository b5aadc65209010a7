#include "game/audio/AudioClipsSource.h"

#include "engine/core/runtime.h"
#include "engine/scene/registry.h"

void AudioClipsSource::OnCreate() {
  if (!Instance) {
    Instance = this;
  } else {
    runtime().KeepAcrossScenes(&gameObject());
  }
}

HH_COMPONENT(AudioClipsSource)
