/*
 * Finds clips by name through one shared cache: a hit returns the stored clip, a miss checks the
 * name, picks a file, loads it and stores it. Failures are not stored, so the next ask tries the
 * disk again.
 */
#include "engine/audio/clip_library.h"

#include "engine/platform/asset_dir.h"
#include "engine/platform/log.h"

#include <map>

namespace hh {
namespace {

struct Library {
  std::filesystem::path directory = AssetDir() / "sounds";
  std::map<std::string, AudioClipPtr, std::less<>> clips;
};

Library& Shared() {
  static Library library;
  return library;
}

}  // namespace

void ClipLibrary::SetDirectory(std::filesystem::path directory) {
  Shared().directory = std::move(directory);
  // The same name may mean another file in the new directory.
  Shared().clips.clear();
}

const std::filesystem::path& ClipLibrary::Directory() { return Shared().directory; }

AudioClipPtr ClipLibrary::Find(const std::string& name) {
  Library& library = Shared();
  if (auto it = library.clips.find(name); it != library.clips.end()) return it->second;
  // Must come before the name becomes part of a path.
  if (!IsPlainAssetName(name)) {
    Log::Error("Audio: '" + name + "' is not a clip name");
    return nullptr;
  }
  // The compressed file first: the long clips ship only as Vorbis.
  std::filesystem::path file = library.directory / (name + ".ogg");
  std::error_code ec;
  // The error_code form does not throw; a failed check simply falls through to the .wav name.
  if (!std::filesystem::exists(file, ec)) file = library.directory / (name + ".wav");
  std::string error;
  AudioClipPtr clip = AudioClip::Load(file.string(), &error);
  if (!clip) {
    Log::Error("Audio: " + error);
    return nullptr;
  }
  library.clips.emplace(name, clip);
  return clip;
}

}  // namespace hh
