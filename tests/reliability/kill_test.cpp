// Progress survives a kill: progress_saver saves again and again and is killed with SIGKILL at
// seeded random moments; after every kill the preference file must hold the record of the last save
// that was reported done or of the one after it, and the next start must load exactly that.
#include "tests/reliability/child_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/reliability/saved_progress.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>

namespace {

namespace fs = std::filesystem;
using reliability::ChildProcess;
using reliability::NumberAfter;

constexpr int kKills = 300;
constexpr unsigned kSeed = 20261223;

// Spins instead of sleeping so the kill can land within a single save (a few hundred microseconds).
void SpinFor(std::chrono::microseconds span) {
  auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
  }
}

struct KillTally {
  int beforeLoad = 0;      // killed while starting or loading
  int midSave = 0;         // a temporary file was left: the kill landed inside a save
  int unreportedSave = 0;  // the file already held the save that was in flight
};

TEST(KilledWhileSaving, LeavesTheRecordOfTheLastSaveOrTheOneInFlight) {
  hh::testing::ScratchDir scratch("hushhouse-kill");
  const fs::path& dir = scratch.Path();
  std::mt19937 random(kSeed);
  KillTally tally;
  int stored = 0;  // the record on disk, as verified after the previous kill (0: no file yet)
  auto started = std::chrono::steady_clock::now();

  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1) + " of " + std::to_string(kKills));
    ChildProcess saver({HH_PROGRESS_SAVER, dir.string()}, dir / "saver.err");
    ASSERT_TRUE(saver.Started());
    int lastDone = stored;
    bool killEarly = random() % 10 == 0;
    if (!killEarly) {
      auto loaded = saver.ReadLine();
      ASSERT_TRUE(loaded && NumberAfter(*loaded, "loaded")) << (loaded ? *loaded : "no output");
      ASSERT_EQ(*NumberAfter(*loaded, "loaded"), stored) << "the start did not load what was on disk";
      for (int saves = static_cast<int>(random() % 5); saves > 0; --saves) {
        auto line = saver.ReadLine();
        ASSERT_TRUE(line);
        ASSERT_TRUE(NumberAfter(*line, "saved")) << *line;
        lastDone = *NumberAfter(*line, "saved");
      }
    }
    SpinFor(std::chrono::microseconds(random() % 3000));
    saver.Kill(SIGKILL);
    ASSERT_EQ(saver.Wait(), 128 + SIGKILL) << "the saver ended before it was killed";
    for (const std::string& line : saver.Drain()) {
      ASSERT_FALSE(line.starts_with("error") || line.starts_with("failed")) << line;
      if (auto done = NumberAfter(line, "saved")) lastDone = *done;
      if (auto loaded = NumberAfter(line, "loaded")) {
        ASSERT_EQ(*loaded, stored) << "the start did not load what was on disk";
        killEarly = false;
      }
    }
    if (killEarly) ++tally.beforeLoad;
    if (fs::exists(dir / "prefs.json.tmp")) ++tally.midSave;

    reliability::SavedProgress saved = reliability::ReadSavedProgress(dir);
    if (!saved.exists) {
      ASSERT_EQ(lastDone, 0) << "saves were reported done but no file is there";
      continue;
    }
    ASSERT_TRUE(saved.fault.empty()) << saved.fault;
    ASSERT_TRUE(*saved.record == lastDone || *saved.record == lastDone + 1)
        << "the file holds record " << *saved.record << " after save " << lastDone << " was reported";
    if (*saved.record == lastDone + 1) ++tally.unreportedSave;
    stored = *saved.record;
  }
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".broken"), std::string::npos) << entry.path();

  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[kills] " << kKills << " kills in " << wall << " s; " << stored << " saves reached the disk; "
            << tally.beforeLoad << " before the load, " << tally.midSave << " left a temporary file, "
            << tally.unreportedSave << " found the save in flight already on disk\n";
  RecordProperty("saves", stored);
  RecordProperty("midSave", tally.midSave);
}

}  // namespace
