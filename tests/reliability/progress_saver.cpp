// progress_saver: a headless stand-in for the game that saves progress again and again through the
// game's own path (PersistentDataManager, the shared GameData, the process-wide preference store), so
// that the reliability tests can kill it or starve it of storage at any moment.
//
//   progress_saver DATA_DIR [--saves N] [--no-room] [--as-nobody]
//
// It loads the stored progress first, then saves record n+1, n+2, ... where n is the number of the
// stored record (NumberOf); record i is FillRecord(i) of progress_record.h. Standard output, one line
// each, flushed:
//   "loaded <n>"         after the load
//   "saved <i>"          after save i reached the disk
//   "failed <i>"         after save i was refused (the store logged an error)
//   "error <text>"       for every error line of the log
// Options: --saves stops after N saves (default: never); --no-room puts a file size limit of 0 bytes
// on every write after the load, the store's last write at exit included, as a full disk would;
// --as-nobody drops root before anything runs, so that directory permissions hold.
#include "engine/context/engine.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/log.h"
#include "game/core/GameData.h"
#include "game/core/PersistentDataManager.h"
#include "tests/reliability/progress_record.h"

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr uid_t kNobody = 65534;

// Set by the log sink, which outlives main: the store's last write runs at exit and may log.
bool refused = false;

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

bool DropRoot() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

bool LeaveNoRoom() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 0;
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: progress_saver DATA_DIR [--saves N] [--no-room] [--as-nobody]\n", stderr);
    return 2;
  }
  long saves = -1;
  bool noRoom = false;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--saves" && i + 1 < argc) saves = std::atol(argv[++i]);
    else if (arg == "--no-room") noRoom = true;
    else if (arg == "--as-nobody" && !DropRoot()) return 1;
  }
  // A write past the size limit must fail with an error, not end the process.
  std::signal(SIGXFSZ, SIG_IGN);

  hh::Log::SetEcho(false);
  hh::Log::AddSink([](hh::LogLevel level, const std::string& text) {
    if (level != hh::LogLevel::Error) return;
    refused = true;
    Say("error " + text);
  });
  hh::SetDataDir(argv[1]);

  // Never destroyed, as the game's runtime is not torn down when a save is cut short.
  auto* engine = new hh::Engine();
  hh::Runtime& rt = engine->runtime();
  auto* manager = rt.CreateObject("PersistentDataManager")->AddComponent<PersistentDataManager>();
  rt.Step();  // creation and first frame: the stored progress is loaded
  GameData& data = *manager->gameData;
  Say("loaded " + std::to_string(reliability::NumberOf(data)));
  if (noRoom && !LeaveNoRoom()) return 1;

  for (long i = reliability::NumberOf(data) + 1, done = 0; saves < 0 || done < saves; ++i, ++done) {
    reliability::FillRecord(data, static_cast<int>(i));
    refused = false;
    manager->SaveData();
    Say((refused ? "failed " : "saved ") + std::to_string(i));
    rt.Step();  // the game plays on between saves
  }
  return 0;
}
