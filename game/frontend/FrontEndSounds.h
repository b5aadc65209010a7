// The front-end screens' two sounds: the generic button click and a music piece from the clip
// catalogue, both through the sound manager of the runtime given. Depends on game/audio.
#pragma once

#include "engine/audio/audio_clip.h"

class AudioClipsSource;
namespace hh {
class Runtime;
}

namespace frontend {

// The generic click (GenericButtonClip); nothing when no catalogue or sound manager is live.
void PlayGenericClick(hh::Runtime& runtime);
// The catalogue's clip chosen by `pick`, as looping background music.
void PlayMusic(hh::Runtime& runtime, hh::AudioClipPtr AudioClipsSource::*pick);

}  // namespace frontend
