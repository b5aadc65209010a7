// The folder of the game's read-only assets: scenes/, sounds/, sprites/, fonts/. Found from where the
// executable is, so an installed game or a moved build needs no paths compiled in:
//   $HUSHHOUSE_ASSETS when set (an asset folder chosen at install or by hand);
//   else, from the executable's folder upwards, the first <folder>/share/hushhouse or <folder>/assets
//   that holds scenes/ (an installed prefix: bin/../share/hushhouse; a build tree: build/<preset>/assets).
// Depends on std::filesystem only.
#pragma once

#include <filesystem>
#include <string_view>

namespace hh {

// The folder found, or an empty path (with nothing logged) when there is none.
std::filesystem::path AssetDir();

// Finds the folder from `executable` (the rule above without the environment variable); for tests.
std::filesystem::path FindAssetDir(const std::filesystem::path& executable);

// An asset's name as scene files give it: letters, digits, '_' and '-', nothing that leaves its folder.
bool IsPlainAssetName(std::string_view name);

}  // namespace hh
