/*
 * Follows the ad configuration document from its text, or a server, to the MonetizationData
 * record. Parsing and word rules are checked directly through FromDocument; downloads go through a
 * loader placed in a scene, which writes the shared record. Local servers, a silent socket and a
 * fake browser platform supply the good, failed, late and absent answers. AdConfigPreview is
 * checked last, for its outcome, its record and its warnings. Many tests compare whole records as
 * JSON against one fallback text.
 */
#include "tests/support/per_process.h"
#include "engine/platform/json_record.h"
#include "app/hushhouse/config_server.h"
#include "game/monetization/AdConfigPreview.h"
#include "tests/game/core/game_fixture.h"
#include "tests/support/fake_platform.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The whole record as ToJson writes it when the document sets nothing. It is compared as a string,
// so a new field, a renamed one or a changed order has to be repeated here.
constexpr const char* kFallbacks =
    R"({"isTesting":false,"FirstPriorityInterstitial":1,"SecondPriorityInterstitial":2,"ThirdPriorityInterstitial":3,)"
    R"("FourthPriorityInterstitial":0,"FirstPriorityBanner":1,"SecondPriorityBanner":0,"FirstPriorityRewarded":1,)"
    R"("SecondPriorityRewarded":2,"ThirdPriorityRewarded":3,"FourthPriorityRewarded":0,"PlayButtonInterstitial":true,)"
    R"("LevelButtonInterstitial":true,"LevelCompleteInterstitial":true,"LevelFailInterstitial":true,)"
    R"("PauseButtonInterstitial":true,"MenuButtonInterstitial":true,"GamePlayBanner":true,"OtherBanner":true,)"
    R"("RewardedVideo":true,"FirstLoadingSceneBB":true,"MainMenuSceneBB":true,"LoadingSceneBB":true,)"
    R"("PausePanelBB":true,"LevelCompletePanelBB":true,"LevelFailPanelBB":true,"OtherSceneBB":true})";

// Parses and applies without a network or the shared record. A parse failure is reported but does
// not stop the function, so the caller still gets a record.
MonetizationData FromDocument(const std::string& text) {
  MonetizationData record;
  ServerDataAds data;
  std::string fault;
  EXPECT_TRUE(ServerIntegrationManager::ParseDocument(text, data, fault)) << fault;
  ServerIntegrationManager::Apply(data, record);
  return record;
}

class Config : public GameTest {
 protected:
  // The loader in a first scene, reading from `url`, through the scene's first frame.
  void Load(const std::string& url) { Load(url, rt); }
  // Takes the runtime so that a test can load into a second engine. The url is captured by value
  // because the scene builder is stored and runs after registration. The one step is the scene's
  // first frame; with the desktop platform the callers read the result straight afterwards.
  void Load(const std::string& url, hh::Runtime& into) {
    into.Scenes().Register("First", [url](hh::Scene& s) {
      auto* loader = s.CreateObject("Server")->AddComponent<ServerIntegrationManager>();
      loader->URL = url;
      return true;
    });
    into.LoadSceneNow("First");
    into.Step();
  }
};

TEST_F(Config, WordsMapByTheirRulesAndAnythingElseFallsBack) {
  // One of number and flag is set and the other is null; expected holds a flag as 0 or 1.
  struct Case {
    // The document's key, which can differ from the field's name: "MainMenuInterstitial" sets
    // MenuButtonInterstitial and "Rewarded" sets RewardedVideo.
    const char* key;
    const char* value;
    int MonetizationData::*number;
    bool MonetizationData::*flag;
    int expected;
  };
  using M = MonetizationData;
  // Interstitial words give Video 0, High 1, Med 2 and Low 3. A word that does not count leaves
  // the field's own fallback, as "High" does for the second banner, which stays 0. Words are
  // case-sensitive: a flag that falls back to true is turned off by the text "false" but not by
  // "False", and isTesting is turned on by "true" but not by "TRUE".
  const Case cases[] = {
      {"FirstPriorityInterstitial", "\"Video\"", &M::FirstPriorityInterstitial, nullptr, 0},
      {"FirstPriorityInterstitial", "\"Low\"", &M::FirstPriorityInterstitial, nullptr, 3},
      {"FirstPriorityInterstitial", "\"high\"", &M::FirstPriorityInterstitial, nullptr, 1},
      {"SecondPriorityInterstitial", "\"Med\"", &M::SecondPriorityInterstitial, nullptr, 2},
      {"FourthPriorityRewarded", "\"High\"", &M::FourthPriorityRewarded, nullptr, 1},
      {"FirstPriorityBanner", "\"High\"", &M::FirstPriorityBanner, nullptr, 1},
      {"FirstPriorityBanner", "\"Primary\"", &M::FirstPriorityBanner, nullptr, 1},
      {"FirstPriorityBanner", "\"Video\"", &M::FirstPriorityBanner, nullptr, 0},
      {"SecondPriorityBanner", "\"High\"", &M::SecondPriorityBanner, nullptr, 0},
      {"PlayButtonInterstitial", "\"false\"", nullptr, &M::PlayButtonInterstitial, 0},
      {"PlayButtonInterstitial", "\"False\"", nullptr, &M::PlayButtonInterstitial, 1},
      {"PlayButtonInterstitial", "\"0\"", nullptr, &M::PlayButtonInterstitial, 1},
      {"PlayButtonInterstitial", "false", nullptr, &M::PlayButtonInterstitial, 1},  // not a text
      {"MainMenuInterstitial", "\"false\"", nullptr, &M::MenuButtonInterstitial, 0},
      {"Rewarded", "\"false\"", nullptr, &M::RewardedVideo, 0},
      {"isTesting", "\"true\"", nullptr, &M::isTesting, 1},
      {"isTesting", "\"TRUE\"", nullptr, &M::isTesting, 0},
      {"isTesting", "\"True\"", nullptr, &M::isTesting, 0},
      {"isTesting", "null", nullptr, &M::isTesting, 0},
  };
  for (const Case& c : cases) {
    // The value goes in as written, so the quotes in the table decide whether the document holds a
    // text or a bare false or null.
    std::string doc = std::string("{\"") + c.key + "\":" + c.value + "}";
    SCOPED_TRACE(doc);
    MonetizationData m = FromDocument(doc);
    EXPECT_EQ(c.number ? m.*c.number : int(m.*c.flag), c.expected);
  }
}

TEST_F(Config, EmptyObjectAndUnusedKeysGiveExactlyTheFallbacks) {
  EXPECT_EQ(hh::ToJson(FromDocument("{}")), kFallbacks);
  EXPECT_EQ(hh::ToJson(FromDocument(R"({"ExitPanelBB":"false","Unknown":"x"})")), kFallbacks);
  // The same word may stand in several places: the fourth becomes 1 in place of its fallback 0,
  // and the repeats are not spread out.
  MonetizationData all = FromDocument(
      R"({"FirstPriorityInterstitial":"High","SecondPriorityInterstitial":"High",)"
      R"("ThirdPriorityInterstitial":"High","FourthPriorityInterstitial":"High"})");
  EXPECT_EQ(all.FourthPriorityInterstitial, 1);
}

TEST_F(Config, FailedDownloadGivesFallbacksAndAnUnparsableBodyKeepsTheStoredRecord) {
  ConfigServer server;
  // Port 0 leaves the choice to the system, and Port() then gives the number for the address.
  ASSERT_TRUE(server.Start("this is not json", 0));
  MonetizationData& shared = MonetizationData::Shared();
  // Neither a fallback nor the result of a word, so finding 7 afterwards shows that the record was
  // not written.
  shared.FirstPriorityInterstitial = 7;
  hh::LogCapture log;
  Load("http://127.0.0.1:" + std::to_string(server.Port()) + "/adconfig.json");
  EXPECT_EQ(shared.FirstPriorityInterstitial, 7);
  EXPECT_TRUE(log.ContainsSubstring("could not be read"));

  Clean();
  ConfigServer empty;
  ASSERT_TRUE(empty.Start("", 0));
  MonetizationData::Shared().FirstPriorityInterstitial = 7;
  Load("http://127.0.0.1:" + std::to_string(empty.Port()) + "/");
  // Here the 7 is gone and the whole record equals the fallbacks, where the unparsable body left
  // it alone.
  EXPECT_EQ(hh::ToJson(MonetizationData::Shared()), kFallbacks);
}

TEST_F(Config, DocumentFromTheLocalServerOverwritesTheSharedRecord) {
  ConfigServer server;
  ASSERT_TRUE(server.Start(R"({"isTesting":"true","FirstPriorityBanner":"Video","GamePlayBanner":"false"})", 0));
  Load("http://127.0.0.1:" + std::to_string(server.Port()) + "/adconfig.json");
  EXPECT_TRUE(MonetizationData::Shared().isTesting);
  EXPECT_EQ(MonetizationData::Shared().FirstPriorityBanner, 0);
  EXPECT_FALSE(MonetizationData::Shared().GamePlayBanner);
  // The document does not mention this one, so it takes its fallback, true.
  EXPECT_TRUE(MonetizationData::Shared().OtherBanner);
}

// A platform that answers only between frames and cannot wait (the browser's): the first screen
// is held frame after frame, under the loader's limits, until the answer is in; a failed answer
// then gives every fallback, as on the desktop.
TEST_F(Config, AnswerThatComesBetweenFramesHoldsTheFirstScreenUntilItArrives) {
  // The answer the fake platform will give, then the two record values expected once it has
  // arrived.
  struct Case {
    hh::HttpResult answer;
    bool isTesting;
    int firstBanner;
  };
  const Case cases[] = {
      {{.ok = true, .status = 200, .body = R"({"isTesting":"true","FirstPriorityBanner":"Video"})"}, true, 0},
      {{.error = "request to http://config.test:80 failed: Failed to fetch"}, false, 1},
  };
  for (const auto& c : cases) {
    Clean();
    hh::testing::ScratchDir scratch;
    // Declared before the engine that keeps a pointer to it, so it is destroyed after that engine.
    hh::testing::FakePlatform browser(scratch.Path());
    hh::Engine inBrowser({.platform = &browser});
    hh::Runtime& page = inBrowser.runtime();
    // Differs from both expected results, 0 and 1, so it shows whether the record has been written
    // yet.
    MonetizationData::Shared().FirstPriorityBanner = 7;
    Load("http://config.test/adconfig.json", page);
    // Three more frames without an answer: the loader must keep holding and must not send a second
    // request.
    page.Step(1.0 / 60, 3);
    ASSERT_EQ(browser.requests.size(), 1u);
    EXPECT_TRUE(page.Holding());
    EXPECT_EQ(MonetizationData::Shared().FirstPriorityBanner, 7);
    EXPECT_EQ(browser.requests[0]->options.totalTimeout, ServerIntegrationManager::kDownloadSeconds);
    EXPECT_EQ(browser.requests[0]->options.maxBodyBytes, ServerIntegrationManager::kMaxDocumentBytes);
    // Set between two frames; the next step picks it up, releases the screen and writes the
    // record.
    browser.requests[0]->answer = c.answer;
    page.Step();
    EXPECT_FALSE(page.Holding());
    EXPECT_EQ(MonetizationData::Shared().isTesting, c.isTesting);
    EXPECT_EQ(MonetizationData::Shared().FirstPriorityBanner, c.firstBanner);
  }
}

TEST_F(Config, ServerThatNeverAnswersCannotHoldTheFirstScreenPastTheTimeLimit) {
  // Accepts connections into its backlog and never reads or writes.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port makes bind choose a free one, which getsockname reads back. It is in network
  // byte order, hence the ntohs in the address below.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The system completes connections to a listening socket by itself, so the client connects and
  // then waits for an answer that does not come.
  ASSERT_EQ(::listen(fd, 4), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // A real clock, because the wait on the socket takes real time that the virtual clock does not
  // measure.
  auto start = std::chrono::steady_clock::now();
  Load("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/adconfig.json");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::close(fd);
  // The extra second allows for setting up and running the frame around the download.
  EXPECT_LT(seconds, ServerIntegrationManager::kDownloadSeconds + 1.0);
  // Running out of time counts as a failed download, so the fallbacks are written.
  EXPECT_EQ(hh::ToJson(MonetizationData::Shared()), kFallbacks);
}

// The game in a browser reads the document from a page of another origin, which the browser allows
// only when the answer says so.
TEST_F(Config, ServedDocumentMayBeReadFromAnyPage) {
  ConfigServer server;
  ASSERT_TRUE(server.Start("{}", 0));
  // A plain socket shows the answer exactly as sent, headers included.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(server.Port()));
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const std::string request = "GET /adconfig.json HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://page.test\r\n\r\n";
  ASSERT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
  std::string answer;
  char chunk[512];
  // Reads until the server closes the connection or an error occurs; a server that kept it open
  // would leave this loop waiting.
  for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, static_cast<size_t>(n));
  ::close(fd);
  // The line breaks on both sides make this match a complete header line, not part of another.
  EXPECT_NE(answer.find("\r\nAccess-Control-Allow-Origin: *\r\n"), std::string::npos) << answer;
  // The blank line ends the headers, so the body must be exactly the two characters served.
  EXPECT_TRUE(answer.ends_with("\r\n\r\n{}")) << answer;
}

TEST_F(Config, PreviewGivesTheRecordAndListsUnrecognisedWords) {
  std::string path = (std::filesystem::temp_directory_path() / hh::testing::PerProcess("hh-adconfig-test.json")).string();
  // The inner braces end the stream's life, so the text is flushed and the file closed before
  // FromFile opens it.
  auto preview = [&](const std::string& doc) {
    { std::ofstream(path) << doc; }
    return AdConfigPreview::FromFile(path);
  };
  AdConfigPreview applied = preview(R"({"FirstPriorityInterstitial":"high"})");
  EXPECT_EQ(applied.outcome, AdConfigPreview::Outcome::Applied);
  // "high" does not count as "High", so the field takes its fallback 1. The record alone cannot
  // show that a word was ignored, which is why the warning is checked too.
  EXPECT_EQ(hh::ToJson(applied.record), kFallbacks);
  EXPECT_THAT(applied.warnings, ::testing::Contains(::testing::HasSubstr("\"high\" is not recognised")));

  AdConfigPreview broken = preview("{broken");
  EXPECT_EQ(broken.outcome, AdConfigPreview::Outcome::Unparsed);
  // A document that cannot be parsed leaves the preview with the shipped record, not the
  // fallbacks.
  EXPECT_EQ(hh::ToJson(broken.record), hh::ToJson(MonetizationData::Shipped()));
  EXPECT_NE(broken.reason.find("not JSON"), std::string::npos);
  std::filesystem::remove(path);

  // The same path, whose file has just been removed, so the read has to fail.
  AdConfigPreview missing = AdConfigPreview::FromFile(path);
  EXPECT_EQ(missing.outcome, AdConfigPreview::Outcome::Unreadable);
  EXPECT_FALSE(missing.reason.empty());

  // Relies on nothing listening at that local port. The outcome is a failed download, which gives
  // the fallbacks as it does in the game.
  AdConfigPreview unreachable = AdConfigPreview::FromUrl(hh::testing::CurrentEngine().platform(), "http://127.0.0.1:9/adconfig.json");
  EXPECT_EQ(unreachable.outcome, AdConfigPreview::Outcome::DownloadFailed);
  EXPECT_EQ(hh::ToJson(unreachable.record), kFallbacks);
}

}  // namespace
