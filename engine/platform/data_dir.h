// The per-user data directory (preference store, analytics file, screenshots) and safe joins below it,
// and the per-user cache directory (what can be made again, such as baked navigation meshes).
// Linux: $XDG_DATA_HOME/hushhouse, else ~/.local/share/hushhouse, --data-dir overrides it, created on
// demand; $XDG_CACHE_HOME/hushhouse, else ~/.cache/hushhouse. Depends on std::filesystem and the log only.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace hh {

// The directory, created if missing. A failure to create it is logged; the path is still returned so
// that later writes fail with their own clear error.
std::filesystem::path DataDir();

// The cache directory; not created here (its writers make it when they first write).
std::filesystem::path CacheDir();

// Replaces the platform's default (the --data-dir option); an empty path restores it. Set it before the
// first use of the process-wide preference store, which binds to the directory once.
void SetDataDir(const std::filesystem::path& path);

// `relative` under `base`. Leading slashes are dropped ("/CameraScreenShot.png" lands inside base); a
// ".." part or a root name is refused with nullopt and a logged error, so input cannot leave base.
std::optional<std::filesystem::path> JoinUnder(const std::filesystem::path& base, std::string_view relative);

// JoinUnder(DataDir(), relative).
std::optional<std::filesystem::path> DataPath(std::string_view relative);

}  // namespace hh
