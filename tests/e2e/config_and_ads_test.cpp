#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

extern char** environ;

using e2e::Json;

namespace {

// A listening socket on a free loopback port; connections queue in the backlog and are never answered.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 8);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { close(fd_); }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

int FreePort() {
  SilentServer probe;
  return probe.Port();
}

// `hushhouse serve-config FILE --port P` in the background for the life of the object.
class ConfigServer {
 public:
  ConfigServer(const e2e::DataDir& data, const std::string& document) : port_(FreePort()) {
    std::string file = (data.Path() / "adconfig.json").string();
    std::ofstream(file) << document;
    std::vector<std::string> args = {HH_GAME_EXE, "serve-config", file, "--port", std::to_string(port_)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // The server prints its address once it is bound and listening: a blocking read, no polling.
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
    }
    close(out[0]);
  }
  ~ConfigServer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/adconfig.json"; }

 private:
  int port_;
  pid_t pid_ = 0;
};

const char* kToLevelSelection = R"([
  {"until": {"type": "scene", "name": "MainMenu"}, "timeout": 20},
  {"wait": 1, "tap": "PlayButton"},
  {"until": {"type": "scene", "name": "LevelSelection"}, "timeout": 10},
  {"wait": 1, "quit": true}
])";

TEST(RemoteConfig, ADocumentThatSwitchesPlacementsOffChangesWhatTheScreensShow) {
  e2e::DataDir data;
  ConfigServer server(data, R"({"OtherBanner": "false", "PlayButtonInterstitial": "false", "LoadingSceneBB": "false"})");
  auto run = e2e::Run(data, kToLevelSelection, {"--ads-config-url", server.Url()});
  ASSERT_EQ(run.status, 0) << run.errors;
  // No standard banner on the first screens: the hook hides it instead.
  EXPECT_FALSE(run.Has({{"type", "ad"}, {"call", "show"}, {"format", "banner"}}));
  // Play shows no interstitial; the loading scene shows no big banner.
  EXPECT_FALSE(run.Has({{"type", "ad"}, {"call", "show"}, {"format", "interstitial"}}));
  double loading = run.TimeOf({{"type", "scene"}, {"name", "Loading2"}});
  ASSERT_GT(loading, 0);
  for (const Json& e : run.All({{"type", "ad"}, {"call", "show"}, {"format", "bigbanner"}}))
    EXPECT_LT(e["t"].get<double>(), loading);
}

TEST(RemoteConfig, AServerThatNeverAnswersStillReachesTheMenuOnTime) {
  e2e::DataDir data;
  SilentServer server;
  auto started = std::chrono::steady_clock::now();
  auto run = e2e::Run(data, R"([{"until": {"type": "scene", "name": "MainMenu"}, "timeout": 20}, {"quit": true}])",
                      {"--ads-config-url", "http://127.0.0.1:" + std::to_string(server.Port()) + "/adconfig.json"});
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_LE(run.TimeOf({{"type", "scene"}, {"name", "MainMenu"}}), 10.2);
  EXPECT_LT(wall, 10.0);  // the download's time limit (3 s) plus a fast headless run
  // Fallbacks: every placement on, so the first screen's banner shows.
  EXPECT_TRUE(run.Has({{"type", "ad"}, {"call", "show"}, {"format", "banner"}}));
}

TEST(AdsSimulation, TheInterstitialWaterfallFallsThroughAUnitWithNoFill) {
  e2e::DataDir data;
  std::string sim = (data.Path() / "sim.json").string();
  std::ofstream(sim) << R"({"units": {"hushhouse-interstitial-high": {"fill": false}}})";
  auto run = e2e::Run(data, kToLevelSelection, {"--ads-sim", sim});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(run.Has({{"type", "ad"}, {"event", "failed"}, {"unit", "hushhouse-interstitial-high"}}));
  auto shown = run.First({{"type", "ad"}, {"call", "show"}, {"format", "interstitial"}});
  ASSERT_TRUE(shown) << "no interstitial was shown";
  EXPECT_EQ((*shown)["unit"], "hushhouse-interstitial-med");
}

}  // namespace
