/*
 * Publishes a catalogue through Instance only while that reference is empty.
 */
#include "game/audio/AudioClipsSource.h"

#include "engine/core/runtime.h"

void AudioClipsSource::OnCreate() {
  if (!Instance) {
    Instance = this;
  } else {
    runtime().KeepAcrossScenes(&gameObject());
  }
}
