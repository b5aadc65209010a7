/*
 * Locates the asset folder once per process, from the environment or by climbing from the
 * executable, and checks asset names.
 */
#include "engine/platform/asset_dir.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace hh {

std::filesystem::path FindAssetDir(const std::filesystem::path& executable) {
  std::error_code error;
  for (std::filesystem::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    for (const std::filesystem::path& candidate : {dir / "share" / "hushhouse", dir / "assets"})
      if (std::filesystem::is_directory(candidate / "scenes", error)) return candidate;
    // The root is its own parent, so without this break the climb would never end.
    if (dir == dir.root_path()) break;
  }
  return {};
}

bool IsPlainAssetName(std::string_view name) {
  // Taking unsigned char matters: isalnum is undefined for negative char values.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

std::filesystem::path AssetDir() {
  static const std::filesystem::path dir = [] {
    // An empty variable counts as unset; a set one is used without looking for scenes/.
    if (const char* env = std::getenv("HUSHHOUSE_ASSETS"); env && *env) return std::filesystem::path(env);
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : FindAssetDir(executable);
  }();
  return dir;
}

}  // namespace hh
