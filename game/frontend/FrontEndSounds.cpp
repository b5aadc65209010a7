/*
 * Both functions look up the sound manager first, which may create it, then test the clip
 * catalogue, which is not created here; without either, no sound is played.
 */
#include "game/frontend/FrontEndSounds.h"

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"

namespace frontend {

void PlayGenericClick(hh::Runtime& runtime) {
  if (SoundManager* sound = Singleton<SoundManager>::Instance(runtime); sound && AudioClipsSource::Instance)
    sound->PlayEffect(AudioClipsSource::Instance->GenericButtonClip);
}

void PlayMusic(hh::Runtime& runtime, hh::AudioClipPtr AudioClipsSource::*pick) {
  if (SoundManager* sound = Singleton<SoundManager>::Instance(runtime); sound && AudioClipsSource::Instance)
    sound->PlayBackgroundMusic((*AudioClipsSource::Instance).*pick);
}

}  // namespace frontend
