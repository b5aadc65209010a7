/*
 * Resolves the data and cache folders with HOME and the XDG variables pointed into a temporary
 * folder, and compares the paths that come back. The override given to SetDataDir outlives a test,
 * so the tests that set one clear it with an empty path at their end. ScopedEnv objects are
 * declared after the temporary folder and therefore put the environment back before the folder
 * goes.
 */
#include "engine/platform/data_dir.h"

#include "engine/platform/log.h"
#include "tests/engine/platform/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied at once, because a later setenv may invalidate the pointer getenv returned. Stays
    // empty for a variable that was unset, so the destructor removes it instead of leaving an
    // empty value.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // The pointer is kept, not the text, so the name must outlive the object; the callers pass
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, OverrideIsUsedAndCreated) {
  TempDir tmp;
  hh::SetDataDir(tmp.Path() / "a" / "b");
  EXPECT_EQ(hh::DataDir(), tmp.Path() / "a" / "b");
  EXPECT_TRUE(std::filesystem::is_directory(tmp.Path() / "a" / "b"));
  // The leading slash must be dropped before joining: std::filesystem's operator/ would otherwise
  // discard the folder on its left.
  EXPECT_EQ(hh::DataPath("/CameraScreenShot.png"), tmp.Path() / "a" / "b" / "CameraScreenShot.png");
  hh::SetDataDir({});
}

TEST(DataDir, DefaultFollowsXdgDataHomeThenHome) {
  TempDir tmp;
  ScopedEnv home("HOME", tmp.Path().string());
  {
    ScopedEnv xdg("XDG_DATA_HOME", (tmp.Path() / "xdg").string());
    EXPECT_EQ(hh::DataDir(), tmp.Path() / "xdg" / "hushhouse");
  }
  const std::vector<std::optional<std::string>> ignored = {std::nullopt, "", "relative/dir"};
  for (const auto& value : ignored) {
    ScopedEnv xdg("XDG_DATA_HOME", value);
    EXPECT_EQ(hh::DataDir(), tmp.Path() / ".local" / "share" / "hushhouse");
  }
  EXPECT_TRUE(std::filesystem::is_directory(tmp.Path() / ".local" / "share" / "hushhouse"));
}

TEST(DataDir, CacheFollowsXdgCacheHomeThenHomeAndNotTheDataDirectory) {
  TempDir tmp;
  ScopedEnv home("HOME", tmp.Path().string());
  // The override stays set during the cache checks, which shows that CacheDir does not follow it.
  hh::SetDataDir(tmp.Path() / "data");
  {
    ScopedEnv xdg("XDG_CACHE_HOME", (tmp.Path() / "xdg").string());
    EXPECT_EQ(hh::CacheDir(), tmp.Path() / "xdg" / "hushhouse");
  }
  const std::vector<std::optional<std::string>> ignored = {std::nullopt, "", "relative/dir"};
  for (const auto& value : ignored) {
    ScopedEnv xdg("XDG_CACHE_HOME", value);
    EXPECT_EQ(hh::CacheDir(), tmp.Path() / ".cache" / "hushhouse");
  }
  hh::SetDataDir({});
}

TEST(DataDir, JoinUnderKeepsPathsInsideTheBase) {
  const std::filesystem::path base = "/data";
  // A refusal is nullopt. "a/../../b" goes one level down and two up, so it ends above the base,
  // while "a/./b" stays inside and keeps its dot.
  const std::vector<std::pair<std::string, std::optional<std::filesystem::path>>> cases = {
      {"prefs.json", "/data/prefs.json"},
      {"/CameraScreenShot.png", "/data/CameraScreenShot.png"},
      {"//shots/a.png", "/data/shots/a.png"},
      {"a/./b", "/data/a/./b"},
      {"..", std::nullopt},
      {"../etc/passwd", std::nullopt},
      {"a/../../b", std::nullopt},
      {"", std::nullopt},
      {"/", std::nullopt},
  };
  hh::LogCapture log;
  for (const auto& [relative, expected] : cases) {
    SCOPED_TRACE(relative);
    EXPECT_EQ(hh::JoinUnder(base, relative), expected);
  }
  EXPECT_TRUE(log.ContainsSubstring("Refused path outside /data"));
}

}  // namespace
