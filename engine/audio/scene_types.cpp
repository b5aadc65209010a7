// What scene files can name from this module: the AudioSource component and clips ("clip": NAME).
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/scene/assets.h"
#include "engine/scene/registry.h"

HH_COMPONENT(hh::AudioSource)

namespace {
[[maybe_unused]] const bool clipsRegistered = [] {
  hh::Assets::RegisterResolver<hh::AudioClip>("clip", [](const std::string& name) { return hh::ClipLibrary::Find(name); });
  return true;
}();
}  // namespace
