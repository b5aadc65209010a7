/*
 * Chooses the folder for stored data and builds paths below it. An override, kept in one
 * mutex-guarded state, wins over the active platform's folder. DataPath runs a relative name
 * through DataDir and then JoinUnder.
 */
#include "engine/platform/data_dir.h"

#include "engine/platform/log.h"
#include "engine/platform/platform.h"

#include <mutex>
#include <string>
#include <system_error>

namespace hh {
namespace {

struct DataDirState {
  std::mutex mutex;
  std::filesystem::path overridePath;
};

DataDirState& State() {
  static DataDirState state;
  return state;
}

}  // namespace

std::filesystem::path CacheDir() { return ActivePlatform().CacheFolder(); }

std::filesystem::path DataDir() {
  std::filesystem::path dir;
  {
    // The lock covers just the copy, so the platform call and the disk work run without it.
    std::lock_guard lock(State().mutex);
    dir = State().overridePath;
  }
  if (dir.empty()) dir = ActivePlatform().DataFolder();
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) Log::Error("Cannot create data directory " + dir.string() + ": " + error.message());
  return dir;
}

void SetDataDir(const std::filesystem::path& path) {
  std::lock_guard lock(State().mutex);
  State().overridePath = path;
}

std::optional<std::filesystem::path> JoinUnder(const std::filesystem::path& base, std::string_view relative) {
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  // With a leading slash still in place, operator/ below would discard base and yield the rooted
  // path.
  std::filesystem::path rel(relative);
  bool escapes = rel.has_root_name();
  // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it would
  // stay inside.
  for (const auto& part : rel) escapes = escapes || part == "..";
  if (relative.empty() || escapes) {
    Log::Error("Refused path outside " + base.string() + ": \"" + std::string(relative) + "\"");
    return std::nullopt;
  }
  return base / rel;
}

std::optional<std::filesystem::path> DataPath(std::string_view relative) { return JoinUnder(DataDir(), relative); }

}  // namespace hh
