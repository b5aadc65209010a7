/*
 * Applies the member pointer to whichever catalogue is registered at call time, and plays nothing
 * if no sound manager is returned.
 */
#include "game/audio/CatalogueEffect.h"

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"

void PlayCatalogueEffect(hh::Runtime& runtime, hh::AudioClipPtr AudioClipsSource::*pick) {
  if (!AudioClipsSource::Instance) return;
  if (SoundManager* sound = Singleton<SoundManager>::Instance(runtime)) sound->PlayEffect((*AudioClipsSource::Instance).*pick);
}
