/*
 * Calls the game manager's hooks and the analytics reports, and compares the recorded ad calls and
 * events with the expected lines, order included. A test brings the game up with Boot, sets the
 * shared state it needs, calls Take to drop the lines made so far, then acts and calls Take again
 * for the lines to compare. The managers and the monetization record are shared objects, so the
 * table tests clean and boot again for each row. The last test reads the events back from the
 * analytics file instead.
 */
#include "tests/game/core/game_fixture.h"
#include "tests/support/fake_platform.h"
#include "tests/support/scratch_dir.h"

#include <fstream>
#include <functional>

namespace {

using Lines = std::vector<std::string>;

class Hooks : public GameTest {
 protected:
  // The first loading scene's schedule: load hook, loads done, first-screen hook, banners loaded.
  void Start() {
    MonetizationData::Shared().isTesting = false;
    Boot();
    GameManager::instance->LoadAds();
    rt.RunFor(1.1);
    GameManager::instance->FirstLoadingStart();
    rt.RunFor(1.1);
    // Drops the lines of the start-up, so a case sees its own hook's calls alone.
    Take();
  }
};

// The banners were loaded during Start, so showing one again takes a position and a show, with no
// load.
const Lines kBannerAgain = {"primary call position banner", "primary call show banner"};
const Lines kBigBannerAgain = {"primary call position bigbanner", "primary call show bigbanner"};

// Appends the lists in the order given, so a row can mix the named banner sequences with lines of
// its own.
Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Each row runs one hook, or a short sequence of them, on a freshly started game. A change to the
// order of calls inside a hook fails its row just as a missing call does.
TEST_F(Hooks, EachHookMakesItsCallsAndSendsItsReportsInOrder) {
  struct Case {
    const char* name;
    std::function<void(GameManager&)> hook;
    Lines expected;
    // Left null by rows that run with the settings as they are. The loop tests it first, because
    // calling an empty std::function throws.
    std::function<void(MonetizationData&)> tweak = nullptr;
  };
  // Shared by several rows, because closing a big banner with false repeats the calls of the
  // screen underneath: the main menu for MainMenuBigBanner and ExitBigBanner, the gameplay for
  // PauseBigBanner and LevelFailBigBanner.
  const Lines mainMenu = Join({kBannerAgain, {"primary call hide bigbanner", "custom Main Menu", "progression start Main Menu"}});
  // The order differs from the main menu's: here the big banner is hidden before the small one is
  // shown.
  const Lines gamePlay = Join({{"primary call hide bigbanner"}, kBannerAgain,
                               {"custom Game Play Start", "progression start Gameplay Start"}});
  // The LoadAds row expects a full set of loads although Start has already called that hook once;
  // the lines of the first call were dropped there.
  const Case cases[] = {
      {"LoadAds", [](GameManager& g) { g.LoadAds(); },
       {"video call initialize", "primary call load interstitial", "primary call load interstitial",
        "primary call load interstitial", "video call position banner", "primary call load rewarded",
        "primary call load rewarded", "primary call load rewarded"}},
      {"FirstLoadingStart", [](GameManager& g) { g.FirstLoadingStart(); },
       Join({kBannerAgain, kBigBannerAgain, {"custom First Loading", "progression start First Loading"}})},
      {"MainMenuStart", [](GameManager& g) { g.MainMenuStart(); }, mainMenu},
      {"MainMenuStart without banner", [](GameManager& g) { g.MainMenuStart(); },
       {"primary call hide banner", "primary call hide bigbanner", "custom Main Menu", "progression start Main Menu"},
       [](MonetizationData& m) { m.OtherBanner = false; }},
      {"MainMenuBigBanner(true)", [](GameManager& g) { g.MainMenuBigBanner(true); }, kBigBannerAgain},
      {"MainMenuBigBanner(false)", [](GameManager& g) { g.MainMenuBigBanner(false); }, mainMenu},
      {"MainMenuBigBanner(true) switched off", [](GameManager& g) { g.MainMenuBigBanner(true); },
       {"primary call hide bigbanner"}, [](MonetizationData& m) { m.MainMenuSceneBB = false; }},
      {"ExitBigBanner(false)", [](GameManager& g) { g.ExitBigBanner(false); }, mainMenu},
      {"LevelSelectionStart", [](GameManager& g) { g.LevelSelectionStart(); },
       {"primary call hide bigbanner", "custom Level Selection", "progression start Level Selection"}},
      {"LoadingStart", [](GameManager& g) { g.LoadingStart(); },
       Join({kBigBannerAgain, {"custom Second Loading", "progression start Second Loading"}})},
      {"CharacterSelectionStart", [](GameManager& g) { g.CharacterSelectionStart(); },
       {"primary call hide bigbanner", "custom Character Selection", "progression start Character Selection"}},
      {"GamePlayStart", [](GameManager& g) { g.GamePlayStart(); }, gamePlay},
      {"PauseBigBanner(true)", [](GameManager& g) { g.PauseBigBanner(true); },
       Join({kBigBannerAgain, {"custom GamePaused", "progression start Game Paused"}})},
      {"PauseBigBanner(true) switched off, then PauseBtnAd",
       [](GameManager& g) {
         // With its switch off the panel hides the big banner instead of showing it, yet the pause
         // is still reported. The interstitial comes from the second call.
         g.PauseBigBanner(true);
         g.PauseBtnAd();
       },
       {"primary call hide bigbanner", "custom GamePaused", "progression start Game Paused",
        "primary call show interstitial"},
       [](MonetizationData& m) { m.PausePanelBB = false; }},
      {"PauseBigBanner(false)", [](GameManager& g) { g.PauseBigBanner(false); }, gamePlay},
      {"LevelCompleteBigBanner(true)", [](GameManager& g) { g.LevelCompleteBigBanner(true); },
       Join({kBigBannerAgain, {"custom Level Completed:=3", "progression complete 3"}})},
      {"LevelFailBigBanner(true)", [](GameManager& g) { g.LevelFailBigBanner(true); },
       Join({kBigBannerAgain, {"custom Level Fail=3", "progression fail 3"}})},
      {"LevelFailBigBanner(false)", [](GameManager& g) { g.LevelFailBigBanner(false); }, gamePlay},
      {"PlayBtnAd", [](GameManager& g) { g.PlayBtnAd(); }, {"primary call show interstitial"}},
      {"PlayBtnAd switched off", [](GameManager& g) { g.PlayBtnAd(); }, {},
       [](MonetizationData& m) { m.PlayButtonInterstitial = false; }},
      {"LevelBtnAd", [](GameManager& g) { g.LevelBtnAd(); }, {"primary call show interstitial"}},
      {"LevelCompleteAd", [](GameManager& g) { g.LevelCompleteAd(); }, {"primary call show interstitial"}},
      {"LevelFailAd", [](GameManager& g) { g.LevelFailAd(); }, {"primary call show interstitial"}},
      {"HomeBtnAd", [](GameManager& g) { g.HomeBtnAd(); }, {"primary call show interstitial"}},
      {"HomeBtnAd switched off", [](GameManager& g) { g.HomeBtnAd(); }, {},
       [](MonetizationData& m) { m.MenuButtonInterstitial = false; }},
      {"RewardedAd", [](GameManager& g) { g.RewardedAd(); }, {"primary call show rewarded"}},
      {"HideBanners", [](GameManager& g) { g.HideBanners(); }, {"primary call hide bigbanner", "primary call hide banner"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A tweak must not outlive its row: the one that turns OtherBanner off is followed by rows
    // that expect the small banner again.
    Clean();
    Start();
    // Applied after Start, so the start-up runs on the untouched settings and the hook alone meets
    // the changed one.
    if (c.tweak) c.tweak(MonetizationData::Shared());
    // An index counted from 0, which is why the complete and fail rows report level 3.
    GameManager::instance->LevelSelected = 2;
    c.hook(*GameManager::instance);
    EXPECT_EQ(Take(), c.expected);
  }
}

// The reported number is LevelSelected plus an offset: index 7 gives 8 when levels count from 0,
// and index 0 stays 0 when LevelStartfrom_1 is set.
TEST_F(Hooks, LevelNumberIsTheIndexPlusOneUnlessLevelsStartFromOne) {
  struct Case {
    bool fromOne;
    int index;
    Lines complete;
  };
  const Case cases[] = {{false, 0, {"custom Level Completed:=1", "progression complete 1"}},
                        {true, 0, {"custom Level Completed:=0", "progression complete 0"}},
                        {false, 7, {"custom Level Completed:=8", "progression complete 8"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Clean();
    Boot();
    AnalyticsManager::instance->LevelStartfrom_1 = c.fromOne;
    GameManager::instance->LevelSelected = c.index;
    Take();
    AnalyticsManager::instance->ReportLevelComplete();
    EXPECT_EQ(Take(), c.complete);
    // Despite its name this returns the offset as a number, not the level as text: index 7 still
    // gives 1.
    EXPECT_EQ(AnalyticsManager::instance->ConvertLevelInString(), c.fromOne ? 0 : 1);
  }
}

// The index goes from 2 to 3 before the report, which then adds its usual 1 and names level 4. The
// progression event comes before the custom one here, the reverse of the other reports.
TEST_F(Hooks, NextLevelReportNamesTheRaisedLevel) {
  Boot();
  GameManager::instance->LevelSelected = 2;
  GameManager::instance->LevelSelected += 1;  // the next-level button raises it first
  Take();
  AnalyticsManager::instance->ReportNextLevel();
  EXPECT_EQ(Take(), (Lines{"progression complete Next Button For Level |4", "custom Next Button For Level Pressed"}));
}

TEST_F(Hooks, AnalyticsEventsAreAppendedToTheDataDirectoryFile) {
  Boot();
  // Removed after Boot, so the first two lines read below are those of the report under test.
  std::filesystem::remove(sdk::analytics::Analytics::FilePath());
  hh::testing::ScratchDir scratch;
  // Put in place before the report, so that it records the writes the report makes.
  hh::testing::FakePlatform platform(scratch.Path());
  // One report makes two events, custom and then progression, hence two writes to the same path
  // and two lines in that order.
  AnalyticsManager::instance->ReportMainMenu();
  // The platform hears of each whole line (the browser copies the file to its storage then).
  EXPECT_EQ(platform.written, std::vector<std::filesystem::path>(2, sdk::analytics::Analytics::FilePath()));
  std::ifstream file(sdk::analytics::Analytics::FilePath());
  std::string first, second;
  // Stops the test if either line is missing, since parsing an empty string as JSON would throw.
  ASSERT_TRUE(std::getline(file, first) && std::getline(file, second));
  auto custom = nlohmann::ordered_json::parse(first), progression = nlohmann::ordered_json::parse(second);
  EXPECT_TRUE(custom.contains("t"));
  EXPECT_EQ(custom["name"], "Main Menu");
  EXPECT_EQ(progression["names"], nlohmann::ordered_json::array({"Main Menu"}));
}

}  // namespace
