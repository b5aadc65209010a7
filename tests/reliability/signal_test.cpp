// SIGTERM and SIGINT end every mode of the game as its own quit does: status 0, quit steps run, the
// progress saved. The signal comes once the data manager has read the store on its first frame.
#include "tests/e2e/game_run.h"
#include "tests/reliability/child_process.h"
#include "tests/reliability/saved_progress.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

namespace {

using e2e::Json;

struct SignalCase {
  const char* name;
  std::vector<std::string> mode;
  int signal;
};

// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits or underscores; the mode is appended to the arguments that the cases share.
const SignalCase kCases[] = {
    {"HeadlessTerm", {"--headless"}, SIGTERM},
    {"HeadlessInt", {"--headless"}, SIGINT},
    {"OffscreenTerm", {"--headless", "--render", "offscreen", "--size", "320x180"}, SIGTERM},
    {"WindowTerm", {"--size", "320x180"}, SIGTERM},
    {"WindowInt", {"--size", "320x180"}, SIGINT},
};

class QuitSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(QuitSignal, EndsTheRunAsANormalQuitDoes) {
  e2e::DataDir data;
  std::vector<std::string> args = {HH_GAME_EXE, "--data-dir", (data.Path() / "data").string(), "--events", "-",
                                   "--seconds", "300"};
  args.insert(args.end(), GetParam().mode.begin(), GetParam().mode.end());
  reliability::ChildProcess game(args, data.Path() / "stderr.txt");
  ASSERT_TRUE(game.Started());
  std::vector<Json> events;
  // Searches everything read so far, log events only, for a part of their text.
  auto has = [&events](const std::string& text) {
    for (const Json& e : events)
      if (e.value("type", "") == "log" && e.value("text", "").find(text) != std::string::npos) return true;
    return false;
  };
  // Reading line by line lets the signal go out as soon as the awaited line shows up. The data
  // directory is new, so the manager reports that it found no progress. If the output ends first,
  // the assertion below fails with the game's stderr.
  while (auto line = game.ReadLine()) {
    events.push_back(Json::parse(*line, nullptr, false));
    if (has("No GameData found")) break;  // the store has been read
  }
  ASSERT_TRUE(has("No GameData found")) << reliability::ReadBytes(data.Path() / "stderr.txt");
  // Marks where the events read after the signal begin, so that an earlier save cannot pass for
  // the one on the way out.
  size_t before = events.size();
  game.Kill(GetParam().signal);
  // The rest of the output is read before the wait, since a process blocked on a full pipe would
  // not exit.
  for (const std::string& line : game.Drain()) events.push_back(Json::parse(line, nullptr, false));
  EXPECT_EQ(game.Wait(), 0) << reliability::ReadBytes(data.Path() / "stderr.txt");
  bool quitSaid = false, savedAfter = false;
  for (size_t i = before; i < events.size(); ++i) {
    std::string text = events[i].value("text", "");
    quitSaid |= text.starts_with("Quitting on SIG");
    // Counts a save only once the quit line has been seen, in the same or an earlier event; the
    // order of these two statements matters.
    savedAfter |= quitSaid && text.starts_with("GameData Saved In Savebox");
  }
  EXPECT_TRUE(quitSaid) << "the signal was not taken as a quit";
  EXPECT_TRUE(savedAfter) << "no save on the way out";
  EXPECT_NE(reliability::ReadBytes(data.Path() / "data" / "prefs.json").find("GameData"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, QuitSignal, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
