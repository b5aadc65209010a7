/*
 * Starts the game as a child process, waits for it to end and turns what it left in files into
 * values that tests can query. RunCommand keeps the raw output of a bare command line, while Run
 * adds the common headless options, writes the script and parses the event file. Both take a new
 * numbered folder inside the test's DataDir for their files, while the game's own data stays in
 * one "data" folder shared by that test's runs.
 */
#include "tests/e2e/game_run.h"

#include "app/hushhouse/script.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

extern char** environ;

namespace e2e {

namespace {

// A file that is missing or can't be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the game with `args` after its path, standard output and error into files; the exit status,
// or 128 + signal, or -1 when it cannot start.
int Spawn(std::vector<std::string> args, const std::filesystem::path& outFile, const std::filesystem::path& errFile) {
  args.insert(args.begin(), HH_GAME_EXE);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change between here and the
  // spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A game killed by signal 9 gives 137, which can't be mistaken for the statuses 0, 1 and 2 that
  // the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::filesystem::path NextRunFolder(const DataDir& data) {
  // Counts over the whole process, so a second run in the same test never overwrites the first
  // one's files.
  static int counter = 0;
  std::filesystem::path base = data.Path() / ("run" + std::to_string(++counter));
  std::filesystem::create_directories(base);
  return base;
}

}  // namespace

CommandRun RunCommand(const DataDir& data, const std::vector<std::string>& args) {
  const std::filesystem::path base = NextRunFolder(data);
  CommandRun run;
  run.status = Spawn(args, base / "stdout.txt", base / "stderr.txt");
  run.out = ReadAll(base / "stdout.txt");
  run.err = ReadAll(base / "stderr.txt");
  return run;
}

std::vector<Json> GameRun::All(const Json& pattern) const {
  std::vector<Json> out;
  for (const Json& e : events)
    if (hh::EventMatches(pattern, e)) out.push_back(e);
  return out;
}

std::optional<Json> GameRun::First(const Json& pattern) const {
  for (const Json& e : events)
    if (hh::EventMatches(pattern, e)) return e;
  return std::nullopt;
}

double GameRun::TimeOf(const Json& pattern) const {
  auto e = First(pattern);
  return e ? (*e)["t"].get<double>() : -1.0;
}

std::string StepsToLevel(int number) {
  // The raw string closes right after "Level and reopens behind the number, so 2 becomes the
  // control name "Level2".
  return R"(
  {"until": {"type": "scene", "name": "MainMenu"}, "timeout": 15},
  {"wait": 0.5, "tap": "PlayButton"},
  {"until": {"type": "scene", "name": "LevelSelection"}, "timeout": 10},
  {"wait": 0.3, "tap": "AdCloseButton"},
  {"wait": 0.3, "tap": "Level)" + std::to_string(number) + R"("},
  {"until": {"type": "scene", "name": "GamePlay"}, "timeout": 10},
  {"wait": 0.2, "tap": "AdCloseButton"},)";
}

GameRun Run(const DataDir& data, const std::string& script, std::vector<std::string> extra, double seconds) {
  const std::filesystem::path base = NextRunFolder(data);
  std::filesystem::path scriptFile = base / "script.json", eventsFile = base / "events.jsonl",
                        errFile = base / "stderr.txt";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(scriptFile) << script;

  std::vector<std::string> args = {"--headless", "--data-dir", (data.Path() / "data").string(),
                                   "--events", eventsFile.string(), "--script", scriptFile.string(),
                                   "--seconds", std::to_string(seconds), "--seed", "7"};
  args.insert(args.end(), extra.begin(), extra.end());
  GameRun run;
  run.status = Spawn(args, "/dev/null", errFile);
  if (run.status == -1) {
    run.errors = "cannot start the game";
    return run;
  }
  run.errors = ReadAll(errFile);
  std::ifstream in(eventsFile);
  for (std::string line; std::getline(in, line);) {
    // Parsing without exceptions marks a broken line as discarded, so a last line cut short by a
    // crash is skipped and the events before it are kept.
    Json e = Json::parse(line, nullptr, false);
    if (!e.is_discarded()) run.events.push_back(std::move(e));
  }
  return run;
}

}  // namespace e2e
