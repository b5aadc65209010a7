#include "engine/platform/data_dir.h"

#include "engine/platform/log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace hh {
namespace {

constexpr const char* kAppFolder = "hushhouse";

struct DataDirState {
  std::mutex mutex;
  std::filesystem::path overridePath;
};

DataDirState& State() {
  static DataDirState state;
  return state;
}

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return ".";
}

std::filesystem::path DefaultDataDir() {
  // Relative values of XDG_DATA_HOME are invalid by the base-directory rules and are ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / kAppFolder;
  return HomeDir() / ".local" / "share" / kAppFolder;
}

}  // namespace

std::filesystem::path CacheDir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / kAppFolder;
  return HomeDir() / ".cache" / kAppFolder;
}

std::filesystem::path DataDir() {
  std::filesystem::path dir;
  {
    std::lock_guard lock(State().mutex);
    dir = State().overridePath.empty() ? DefaultDataDir() : State().overridePath;
  }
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
  std::filesystem::path rel(relative);
  bool escapes = rel.has_root_name();
  for (const auto& part : rel) escapes = escapes || part == "..";
  if (relative.empty() || escapes) {
    Log::Error("Refused path outside " + base.string() + ": \"" + std::string(relative) + "\"");
    return std::nullopt;
  }
  return base / rel;
}

std::optional<std::filesystem::path> DataPath(std::string_view relative) { return JoinUnder(DataDir(), relative); }

}  // namespace hh
