// The configuration download at its worst, against servers of the test's own on loopback. In every
// case the main menu opens on time (its 10 s plus the download's 3 s limit at most), the record holds
// the fallbacks for a failed download or the stored values for a body that does not parse, and the
// reason is said once; `hushhouse adconfig --url` shows the record and the reason (status 1), the
// game's run shows it at work.
#include "engine/render/image.h"
#include "tests/e2e/game_run.h"
#include "tests/reliability/child_process.h"
#include "tests/reliability/hostile_server.h"
#include "tests/reliability/saved_progress.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

namespace {

using e2e::Json;
using reliability::HostileServer;

constexpr double kMenuSeconds = 10.0;
constexpr double kDownloadLimit = 3.0;
constexpr size_t kFloodBytes = 10 * 1024 * 1024;

// Every switch on, test mode off, priorities High, Med, Low, then the second network.
const Json kFallbacks = Json::parse(R"({"isTesting": false,
  "FirstPriorityInterstitial": 1, "SecondPriorityInterstitial": 2, "ThirdPriorityInterstitial": 3,
  "FourthPriorityInterstitial": 0, "FirstPriorityBanner": 1, "SecondPriorityBanner": 0,
  "FirstPriorityRewarded": 1, "SecondPriorityRewarded": 2, "ThirdPriorityRewarded": 3, "FourthPriorityRewarded": 0,
  "PlayButtonInterstitial": true, "LevelButtonInterstitial": true, "LevelCompleteInterstitial": true,
  "LevelFailInterstitial": true, "PauseButtonInterstitial": true, "MenuButtonInterstitial": true,
  "GamePlayBanner": true, "OtherBanner": true, "RewardedVideo": true, "FirstLoadingSceneBB": true,
  "MainMenuSceneBB": true, "LoadingSceneBB": true, "PausePanelBB": true, "LevelCompletePanelBB": true,
  "LevelFailPanelBB": true, "OtherSceneBB": true})");

// The record as shipped, as a release needs it: the same values, test mode off. A run with `--ads-sim`
// starts its stored record in test mode.
const Json& kStored = kFallbacks;

enum class Expect { Fallbacks, Stored };

std::string Head(const std::string& status, const std::string& more = "") {
  return "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + more + "\r\n";
}

void Answer(int fd, const std::string& status, const std::string& type, const std::string& body) {
  HostileServer::Send(fd, Head(status, "Content-Type: " + type + "\r\nContent-Length: " +
                                           std::to_string(body.size()) + "\r\n") + body);
}

void Flood(int fd, const std::string& head) {
  if (!HostileServer::Send(fd, head)) return;
  std::string block = "{\"isTesting\": \"true\", ";
  block.resize(64 * 1024, ' ');
  for (size_t sent = 0; sent < kFloodBytes; sent += block.size())
    if (!HostileServer::Send(fd, block)) return;
}

struct NetworkCase {
  const char* name;
  HostileServer::Handler handler;  // none: nothing listens on the port
  Expect expect;
  const char* reason;   // in the log line and in adconfig's standard error
  int connections = 1;  // that the download makes, at least
};

const NetworkCase kCases[] = {
    {"Refused", nullptr, Expect::Fallbacks, "connection refused"},
    {"ResetMidBody",
     [](int fd, const std::string&, const std::atomic<bool>&) {
       HostileServer::Send(fd, Head("200 OK", "Content-Type: application/json\r\nContent-Length: 2000\r\n") +
                                   R"({"isTesting": "true", "OtherBanner": "false", )");
       HostileServer::Reset(fd);
     },
     Expect::Fallbacks, "reset by peer"},
    {"OneByteASecond",
     [](int fd, const std::string&, const std::atomic<bool>& stopping) {
       std::string whole = Head("200 OK", "Content-Length: 21\r\n") + R"({"isTesting": "true"})";
       for (char c : whole)
         if (!HostileServer::Send(fd, std::string(1, c)) || !HostileServer::Pause(1.0, stopping)) return;
     },
     Expect::Fallbacks, "timed out"},
    {"TenMegabytesDeclared",
     [](int fd, const std::string&, const std::atomic<bool>&) {
       Flood(fd, Head("200 OK", "Content-Length: " + std::to_string(kFloodBytes) + "\r\n"));
     },
     Expect::Fallbacks, "body larger than"},
    {"TenMegabytesUndeclared", [](int fd, const std::string&, const std::atomic<bool>&) { Flood(fd, Head("200 OK")); },
     Expect::Fallbacks, "body larger than"},
    {"HtmlWithStatus500",
     [](int fd, const std::string&, const std::atomic<bool>&) {
       Answer(fd, "500 Internal Server Error", "text/html",
              "<html><body><h1>500 Internal Server Error</h1></body></html>");
     },
     Expect::Fallbacks, "HTTP status 500"},
    {"RedirectLoop",
     [](int fd, const std::string& path, const std::atomic<bool>&) {
       HostileServer::Send(fd, Head("302 Found", std::string("Content-Length: 0\r\nLocation: ") +
                                                     (path == "/a" ? "/b" : "/a") + "\r\n"));
     },
     Expect::Fallbacks, "too many redirects", 6},
    {"HtmlWithStatus200",
     [](int fd, const std::string&, const std::atomic<bool>&) {
       Answer(fd, "200 OK", "text/html", "<html><body>Service moved</body></html>");
     },
     Expect::Stored, "not JSON"},
    {"JsonNull",
     [](int fd, const std::string&, const std::atomic<bool>&) { Answer(fd, "200 OK", "application/json", "null"); },
     Expect::Stored, "not an object"},
};

class WorstNetwork : public ::testing::TestWithParam<NetworkCase> {
 protected:
  void SetUp() override {
    if (GetParam().handler) {
      server_ = std::make_unique<HostileServer>(GetParam().handler);
      ASSERT_GT(server_->Port(), 0);
      url_ = server_->Url();
    } else {
      url_ = "http://127.0.0.1:" + std::to_string(reliability::ClosedPort()) + "/adconfig.json";
    }
  }
  Json ExpectedRecord() const { return GetParam().expect == Expect::Fallbacks ? kFallbacks : kStored; }

  std::unique_ptr<HostileServer> server_;
  std::string url_;
};

TEST_P(WorstNetwork, AdconfigPrintsTheRecordForTheCase) {
  e2e::DataDir data;
  reliability::ChildProcess adconfig({HH_GAME_EXE, "adconfig", "--url", url_}, data.Path() / "adconfig.err");
  auto started = std::chrono::steady_clock::now();
  auto line = adconfig.ReadLine();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(adconfig.Wait(), 1) << "a download that gave no document is a fault";
  ASSERT_TRUE(line) << "adconfig printed nothing";
  EXPECT_EQ(Json::parse(*line), ExpectedRecord());
  std::string err = reliability::ReadBytes(data.Path() / "adconfig.err");
  EXPECT_NE(err.find(GetParam().reason), std::string::npos) << err;
  EXPECT_LT(wall, kDownloadLimit + 1.0);
  if (server_) {
    EXPECT_GE(server_->Connections(), GetParam().connections);
  }
}

TEST_P(WorstNetwork, TheMainMenuOpensOnTimeWithTheRecordForTheCase) {
  e2e::DataDir data;
  auto started = std::chrono::steady_clock::now();
  auto run = e2e::Run(data, R"([{"until": {"type": "scene", "name": "MainMenu"}, "timeout": 30}, {"quit": true}])",
                      {"--ads-config-url", url_}, 60);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(run.status, 0) << run.errors;
  double menu = run.TimeOf({{"type", "scene"}, {"name", "MainMenu"}});
  ASSERT_GT(menu, 0) << "the main menu never opened";
  EXPECT_LE(menu, kMenuSeconds + kDownloadLimit);
  EXPECT_LT(wall, kMenuSeconds + kDownloadLimit) << "the whole headless run, from start to quit";
  std::cout << "[network] " << GetParam().name << ": main menu at t=" << menu << " s, whole run " << wall
            << " s of wall time\n";
  // The second network starts in the record's test mode.
  auto init = run.First({{"type", "ad"}, {"network", "video"}, {"call", "initialize"}});
  ASSERT_TRUE(init) << "the second network was never started";
  EXPECT_EQ((*init)["test"], ExpectedRecord()["isTesting"]);
  // One line says why: a warning for a failed download, an error for a document that does not parse.
  int said = 0;
  for (const Json& e : run.All({{"type", "log"}})) {
    std::string text = e["text"].get<std::string>();
    if (text.find("Ad configuration") == std::string::npos) {
      if (e["level"] == "error") ADD_FAILURE() << "unexpected error: " << text;
      continue;
    }
    ++said;
    EXPECT_EQ(e["level"], GetParam().expect == Expect::Stored ? "error" : "warning") << text;
    EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
  }
  EXPECT_EQ(said, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorstNetwork, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A simulated run (`--ads-sim`) keeps test ads when the document does not parse; a release run does
// not (the case table above).
TEST(UnparsableDocument, KeepsTestAdsInASimulatedRun) {
  HostileServer server([](int fd, const std::string&, const std::atomic<bool>&) {
    Answer(fd, "200 OK", "text/html", "<html><body>Sign in to use this network</body></html>");
  });
  ASSERT_GT(server.Port(), 0);
  e2e::DataDir data;
  std::ofstream(data.Path() / "sim.json") << "{}";
  auto run = e2e::Run(data, R"([{"until": {"type": "scene", "name": "MainMenu"}, "timeout": 30}, {"quit": true}])",
                      {"--ads-config-url", server.Url(), "--ads-sim", (data.Path() / "sim.json").string()}, 60);
  ASSERT_EQ(run.status, 0) << run.errors;
  auto init = run.First({{"type", "ad"}, {"network", "video"}, {"call", "initialize"}});
  ASSERT_TRUE(init) << "the second network was never started";
  EXPECT_EQ((*init)["test"], true);
}

// A window run (SDL's offscreen driver) against a server that takes the request and never answers: the
// first screen is drawn while the download waits out its 3 s, not after.
TEST(SilentConfigServer, TheFirstScreenIsDrawnWhileTheDownloadWaits) {
  e2e::DataDir data;
  const std::filesystem::path shot = data.Path() / "first.png", script = data.Path() / "script.json";
  std::atomic<bool> gaveUp = false, drawnBefore = false;
  HostileServer server([&](int fd, const std::string&, const std::atomic<bool>& stopping) {
    // Until the game gives up and closes its end.
    for (char c; !stopping;) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0 && recv(fd, &c, 1, 0) <= 0) break;
    }
    drawnBefore = std::filesystem::exists(shot);  // the capture is renamed in whole
    gaveUp = true;
  });
  ASSERT_GT(server.Port(), 0);
  std::ofstream(script) << R"([{"wait": 0.5, "screenshot": ")" << shot.string() << R"("}])";
  reliability::ChildProcess game({HH_GAME_EXE, "--data-dir", (data.Path() / "data").string(), "--ads-config-url",
                                  server.Url(), "--script", script.string(), "--size", "320x180"},
                                 data.Path() / "stderr.txt");
  game.Drain();
  EXPECT_EQ(game.Wait(), 0) << reliability::ReadBytes(data.Path() / "stderr.txt");
  EXPECT_TRUE(gaveUp) << "the download never ended";
  EXPECT_TRUE(drawnBefore) << "nothing was drawn before the download gave up";
  // The loading screen, not a black frame: its title is drawn in yellow.
  std::optional<hh::Image> image = hh::ReadPngFile(shot.string());
  ASSERT_TRUE(image);
  int yellow = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const uint8_t* p = image->At(x, y);
      yellow += p[0] > 200 && p[1] > 150 && p[2] < 120;
    }
  EXPECT_GT(yellow, 50);
}

// A name server that takes every query and never answers; the resolver would wait 5 s a try, twice,
// for each address family. It listens on an address of loopback of its own, so parallel runs do not
// share port 53 (binding it needs root).
class SilentNameServer {
 public:
  SilentNameServer() : address_("127.53." + std::to_string(getpid() % 250 + 1) + ".1") {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(53);
    inet_pton(AF_INET, address_.c_str(), &addr.sin_addr);
    bound_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~SilentNameServer() {
    if (fd_ >= 0) close(fd_);
  }
  bool Bound() const { return bound_; }
  const std::string& Address() const { return address_; }

 private:
  std::string address_;
  int fd_ = -1;
  bool bound_ = false;
};

TEST(SilentNameServer, TheDownloadStillEndsWithinItsLimit) {
  constexpr const char* kUnshare = "/usr/bin/unshare";
  if (geteuid() != 0 || !std::filesystem::exists(kUnshare)) GTEST_SKIP() << "needs root and unshare";
  SilentNameServer nameServer;
  if (!nameServer.Bound()) GTEST_SKIP() << "cannot listen on port 53";
  e2e::DataDir data;
  std::filesystem::path resolv = data.Path() / "resolv.conf";
  std::ofstream(resolv) << "nameserver " << nameServer.Address() << "\n";
  // The command runs in a mount namespace of its own in which /etc/resolv.conf names that server.
  reliability::ChildProcess adconfig({kUnshare, "-m", "--", "/bin/sh", "-c",
                                      "mount --bind \"$0\" /etc/resolv.conf || exit 77; exec \"$@\"", resolv.string(),
                                      HH_GAME_EXE, "adconfig", "--url", "http://adconfig.hushhouse.test/adconfig.json"},
                                     data.Path() / "adconfig.err");
  auto started = std::chrono::steady_clock::now();
  auto line = adconfig.ReadLine();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  int status = adconfig.Wait();
  std::string err = reliability::ReadBytes(data.Path() / "adconfig.err");
  if (status == 77 || err.find("unshare failed") != std::string::npos) GTEST_SKIP() << "no mount namespace: " << err;
  EXPECT_EQ(status, 1);
  ASSERT_TRUE(line) << "adconfig printed nothing: " << err;
  EXPECT_EQ(Json::parse(*line), kFallbacks);
  EXPECT_NE(err.find("timed out"), std::string::npos) << err;
  EXPECT_LT(wall, kDownloadLimit + 1.0);
}

}  // namespace
