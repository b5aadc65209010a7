// One effect from the clip catalogue, played through the sound manager: what the mechanics do when
// something of theirs should be heard (an item taken, a letter typed). Depends on game/audio.
#pragma once

#include "engine/audio/audio_clip.h"

class AudioClipsSource;
namespace hh {
class Runtime;
}

// The registered catalogue's clip chosen by `pick`, as an overlapping effect; nothing when no
// catalogue is live.
void PlayCatalogueEffect(hh::Runtime& runtime, hh::AudioClipPtr AudioClipsSource::*pick);
