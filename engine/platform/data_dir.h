// The per-user data directory (preference store, analytics file, screenshots) and safe joins below it,
// and the per-user cache directory (what can be made again, such as baked navigation meshes).
// Both folders are the active platform's (desktop: the XDG folders; web: browser storage); --data-dir
// overrides the data folder, which is created on demand. Depends on the platform and the log.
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

// Replaces the platform's default (the --data-dir option); an empty path restores it. Set it before a
// runtime first uses its preference store, which binds to the directory then.
void SetDataDir(const std::filesystem::path& path);

// `relative` under `base`. Leading slashes are dropped ("/CameraScreenShot.png" lands inside base); a
// ".." part or a root name is refused with nullopt and a logged error, so input cannot leave base.
std::optional<std::filesystem::path> JoinUnder(const std::filesystem::path& base, std::string_view relative);

// JoinUnder(DataDir(), relative).
std::optional<std::filesystem::path> DataPath(std::string_view relative);

}  // namespace hh
