/*
 * Registers the AudioSource component for scene files, and a resolver that turns a "clip" name
 * into a clip through ClipLibrary::Find.
 */
#include "engine/audio/scene_types.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/scene/assets.h"
#include "engine/scene/registry.h"

#include <string>

namespace hh {

void RegisterAudioSceneTypes() {
  HH_COMPONENT(hh::AudioSource);
  Assets::RegisterResolver<AudioClip>("clip", [](const std::string& name) { return ClipLibrary::Find(name); });
}

}  // namespace hh
