// Saving into a data directory that refuses the write: every save fails with an error in the log
// (the store's last try at exit too), the saver plays on, and the old preference file stays whole,
// byte for byte, with nothing left beside it; once there is room again the next save lands.
#include "tests/reliability/child_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/reliability/saved_progress.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using reliability::ChildProcess;
using reliability::NumberAfter;

struct SaverRun {
  int status = -1;
  std::vector<std::string> lines;
};

SaverRun RunSaver(const fs::path& dir, std::vector<std::string> options) {
  std::vector<std::string> args = {HH_PROGRESS_SAVER, dir.string()};
  args.insert(args.end(), options.begin(), options.end());
  ChildProcess saver(args, dir.parent_path() / "saver.err");
  SaverRun run;
  run.lines = saver.Drain();
  run.status = saver.Wait();
  return run;
}

std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

class StorageFault : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = scratch_.Path();
    dir_ = root_ / "data";
    fs::create_directories(dir_);
    fs::permissions(root_, fs::perms::all);  // the saver may run as an unprivileged user
    SaverRun first = RunSaver(dir_, {"--saves", "1"});
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.lines.back(), "saved 1");
    before_ = reliability::ReadBytes(dir_ / "prefs.json");
  }

  // Three saves that the directory refuses, then the checks every such case shares.
  void ExpectRefusedSavesKeepTheOldFile(std::vector<std::string> options) {
    auto listed = Listing(dir_);
    SaverRun run = RunSaver(dir_, options);
    ASSERT_EQ(run.status, 0) << "the saver did not play on to its end";
    std::vector<std::string> outcomes, errors;
    for (const std::string& line : run.lines) {
      if (NumberAfter(line, "saved") || NumberAfter(line, "failed")) outcomes.push_back(line);
      if (line.starts_with("error ")) errors.push_back(line);
    }
    EXPECT_EQ(run.lines.front(), "loaded 1");
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed 2", "failed 3", "failed 4"}));
    ASSERT_GE(errors.size(), 3u);
    for (const std::string& e : errors) EXPECT_NE(e.find("Preference store not saved"), std::string::npos) << e;
    EXPECT_TRUE(reliability::ReadBytes(dir_ / "prefs.json") == before_) << "the old file changed";
    EXPECT_EQ(Listing(dir_), listed) << "a file was left behind";
    EXPECT_EQ(reliability::ReadSavedProgress(dir_).record, 1);
  }

  hh::testing::ScratchDir scratch_{"hushhouse-storage"};  // removed pass or fail
  fs::path root_, dir_;
  std::string before_;
};

TEST_F(StorageFault, AReadOnlyDirectoryRefusesTheSaveAndKeepsTheOldFile) {
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Root writes regardless of permissions, so the saver gives up root first.
  ExpectRefusedSavesKeepTheOldFile({"--saves", "3", "--as-nobody"});
}

TEST_F(StorageFault, AFullDiskRefusesTheSaveKeepsTheOldFileAndTheNextSaveLands) {
  ExpectRefusedSavesKeepTheOldFile({"--saves", "3", "--no-room"});
  SaverRun later = RunSaver(dir_, {"--saves", "1"});
  EXPECT_EQ(later.lines, (std::vector<std::string>{"loaded 1", "saved 2"}));
  EXPECT_EQ(reliability::ReadSavedProgress(dir_).record, 2);
}

}  // namespace
