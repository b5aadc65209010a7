#include "game/frontend/FrontEndSounds.h"

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"

namespace frontend {

void PlayGenericClick() {
  if (SoundManager* sound = Singleton<SoundManager>::Instance(); sound && AudioClipsSource::Instance)
    sound->PlayEffect(AudioClipsSource::Instance->GenericButtonClip);
}

void PlayMusic(hh::AudioClipPtr AudioClipsSource::*pick) {
  if (SoundManager* sound = Singleton<SoundManager>::Instance(); sound && AudioClipsSource::Instance)
    sound->PlayBackgroundMusic((*AudioClipsSource::Instance).*pick);
}

}  // namespace frontend
