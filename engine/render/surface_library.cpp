/*
 * Looks up surface pictures by name through one shared cache, so that users of the same name share
 * the same textures. A lookup that misses tries the files and stores the outcome, which later
 * lookups return until the directory is changed.
 */
#include "engine/render/surface_library.h"

#include "engine/platform/asset_dir.h"
#include "engine/platform/log.h"

#include <map>

namespace hh {
namespace {

struct Library {
  std::filesystem::path directory = AssetDir() / "textures";
  std::map<std::string, SurfaceLibrary::Surface, std::less<>> surfaces;
};

// Made on the first call, which is when AssetDir() is asked.
Library& Shared() {
  static Library library;
  return library;
}

}  // namespace

SurfaceLibrary::Surface SurfaceLibrary::Find(const std::string& name) {
  Library& library = Shared();
  if (auto it = library.surfaces.find(name); it != library.surfaces.end()) return it->second;
  Surface surface;
  if (IsPlainAssetName(name)) {
    surface.albedo = Texture::SurfaceFromFile((library.directory / (name + ".jpg")).string());
    const std::filesystem::path normal = library.directory / (name + "_n.jpg");
    std::error_code ec;
    if (surface.albedo && std::filesystem::exists(normal, ec)) {
      surface.normalMap = Texture::SurfaceFromFile(normal.string());
      if (!surface.normalMap) Log::Warning("Surface '" + name + "': its normal map cannot be read; it is drawn flat");
    }
  }
  if (!surface.albedo) Log::Warning("Surface '" + name + "' has no readable picture in " + library.directory.string() +
                                    "; it keeps its plain colour");
  // Failures are stored too, so a missing picture costs one attempt and one warning.
  library.surfaces[name] = surface;
  return surface;
}

void SurfaceLibrary::SetDirectory(std::filesystem::path directory) {
  // Textures already handed out live on through their shared pointers.
  Shared().directory = std::move(directory);
  Shared().surfaces.clear();
}

}  // namespace hh
