#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

using e2e::Json;

namespace {

// A listening socket on a free loopback port.
class Listener {
 public:
  Listener() {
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
  ~Listener() { close(fd_); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  int Fd() const { return fd_; }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

int FreePort() { return Listener().Port(); }

// Takes every connection on a loopback port and never answers. It times, on its own side, how long
// clients keep their connections open: the time the game spent waiting for an answer, whatever the
// speed of the build the game runs in.
class SilentServer {
 public:
  struct Waits {
    int connections = 0;
    double seconds = 0;  // all connections' open time together
  };

  SilentServer() {
    if (pipe(stop_) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    watcher_ = std::thread([this] { Watch(); });
  }
  ~SilentServer() { Finish(); }
  int Port() const { return listener_.Port(); }

  // Stops taking connections; one still open counts until now.
  Waits Finish() {
    if (watcher_.joinable()) {
      char c = 0;
      [[maybe_unused]] ssize_t written = write(stop_[1], &c, 1);
      watcher_.join();
      close(stop_[0]);
      close(stop_[1]);
    }
    return waits_;
  }

 private:
  using Clock = std::chrono::steady_clock;

  void Watch() {
    for (bool stopping = false;;) {
      std::vector<pollfd> fds = {{stop_[0], POLLIN, 0}, {listener_.Fd(), POLLIN, 0}};
      for (auto& [fd, since] : open_) fds.push_back({fd, POLLIN, 0});
      // Once asked to stop, a last look without waiting takes in the hang-ups already on their way.
      if (poll(fds.data(), fds.size(), stopping ? 0 : -1) <= 0 && stopping) break;
      if (fds[0].revents) {
        char c;
        [[maybe_unused]] ssize_t got = read(stop_[0], &c, 1);
        stopping = true;
      }
      if (fds[1].revents & POLLIN) {
        int fd = accept(listener_.Fd(), nullptr, nullptr);
        if (fd >= 0) {
          open_.emplace_back(fd, Clock::now());
          ++waits_.connections;
        }
      }
      // Whatever a client sends is read and dropped; end of file is its hang-up.
      for (size_t i = fds.size(); i-- > 2;) {
        char buffer[512];
        if (fds[i].revents && read(fds[i].fd, buffer, sizeof buffer) <= 0) Close(i - 2);
      }
    }
    while (!open_.empty()) Close(open_.size() - 1);
  }
  void Close(size_t index) {
    waits_.seconds += std::chrono::duration<double>(Clock::now() - open_[index].second).count();
    close(open_[index].first);
    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(index));
  }

  Listener listener_;
  int stop_[2] = {-1, -1};
  std::vector<std::pair<int, Clock::time_point>> open_;  // the watcher's own until it is joined
  Waits waits_;
  std::thread watcher_;
};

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
  auto run = e2e::Run(data, R"([{"until": {"type": "scene", "name": "MainMenu"}, "timeout": 20}, {"quit": true}])",
                      {"--ads-config-url", "http://127.0.0.1:" + std::to_string(server.Port()) + "/adconfig.json"});
  SilentServer::Waits waits = server.Finish();
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_LE(run.TimeOf({{"type", "scene"}, {"name", "MainMenu"}}), 10.2);
  // The game asked and gave up at the download's time limit (3 s), waiting no longer in all.
  EXPECT_GE(waits.connections, 1);
  EXPECT_LT(waits.seconds, 3.0 + 1.5);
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
