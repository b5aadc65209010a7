/*
 * Tests the Loading2 scene, which leads either to LevelSelection after a three-second bar or to
 * GamePlay almost at once. The GameManager's sceneloadinngCheck flag decides: the main menu sets
 * it, and the loading scene clears it on its first frame. Tests reach the scene by tapping through
 * the menu or by setting the flag and loading it directly.
 */
#include "tests/game/frontend/frontend_fixture.h"

#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/frontend/LoadingHandler2.h"
#include "game/frontend/LoadingTips.h"
#include "tests/support/test_engine.h"

#include <string>
#include <vector>

namespace {

// Works only while the loading scene is current; the value runs from 0 to 100.
float Bar(hh::Runtime& rt) { return rt.FindObjectOfType<LoadingHandler2>()->loadingbar->Value(); }

}  // namespace

TEST_F(FrontEndTest, PlayGoesThroughLoadingToLevelSelectionAfterThreeRealSeconds) {
  ToMainMenu();
  Tap("PlayButton");
  ASSERT_EQ(Scene(), "Loading2");
  rt.Step(kFrame);
  EXPECT_FALSE(GameManager::instance->sceneloadinngCheck);
  // Taken one frame after the scene was entered, hence a tolerance of a few frames below.
  const double entered = hh::testing::World().time().RealNow();
  ASSERT_TRUE(RunUntilScene("LevelSelection", 4));
  EXPECT_NEAR(hh::testing::World().time().RealNow() - entered, 3.0, 4 * kFrame);
}

TEST_F(FrontEndTest, LevelButtonGoesThroughLoadingToGamePlayAtOnceWithTheChosenIndex) {
  ToMainMenu();
  Tap("PlayButton");
  ASSERT_TRUE(RunUntilScene("LevelSelection", 4));
  rt.Step(kFrame);
  Tap("Level1");
  ASSERT_EQ(Scene(), "Loading2");
  // The flag was cleared on the way to LevelSelection, so this second pass does not wait for the
  // bar and arrives within four frames.
  ASSERT_TRUE(RunUntilScene("GamePlay", 4 * kFrame));
  EXPECT_EQ(GameManager::instance->LevelSelected, 0);
}

TEST_F(FrontEndTest, BackToTheMenuAndPlayAgainLeadsToLevelSelectionAgain) {
  ToMainMenu();
  Tap("PlayButton");
  ASSERT_TRUE(RunUntilScene("LevelSelection", 4));
  rt.Step(kFrame);
  Tap("BackButton");
  ASSERT_EQ(Scene(), "MainMenu");
  rt.Step(kFrame);
  EXPECT_TRUE(GameManager::instance->sceneloadinngCheck);
  Tap("PlayButton");
  ASSERT_TRUE(RunUntilScene("LevelSelection", 4));
}

TEST_F(FrontEndTest, LoadingWhilePausedBarelyMovesTheBarButStillLoadsGamePlay) {
  Boot();
  GameManager::instance->isGamePaused(true);  // the next-level button of the level-complete panel
  GameManager::instance->sceneloadinngCheck = false;
  rt.LoadSceneNow("Loading2");
  rt.Step(kFrame);
  EXPECT_EQ(Events("ad", {{"call", "show"}, {"format", "bigbanner"}}).size(), 1u);  // LoadingStart
  // The bar follows game time, which hardly moves at a scale of 0.0001, while the change to
  // GamePlay below does not depend on it.
  EXPECT_LT(Bar(rt), 0.01f);
  ASSERT_TRUE(RunUntilScene("GamePlay", 4 * kFrame));
  // Nothing on the way lifts the pause: GamePlay begins with the slowed time.
  EXPECT_EQ(hh::testing::World().time().Scale(), 0.0001f);
}

TEST_F(FrontEndTest, LoadingFromTheMenuFillsTheBarInThreeSeconds) {
  Boot();
  GameManager::instance->sceneloadinngCheck = true;
  rt.LoadSceneNow("Loading2");
  rt.Step(kFrame);
  rt.RunFor(1.5);
  EXPECT_GT(Bar(rt), 30);
  EXPECT_LT(Bar(rt), 100);
  // Together with the first frame this makes about 2.97 s, so the bar is read just before the
  // scene leaves and its handler goes.
  rt.RunFor(1.45);
  EXPECT_NEAR(Bar(rt), 100, 1);
}

// Each visit shows the next tip, and none promises cover: the keeper hears through walls.
TEST_F(FrontEndTest, TheLoadingScreenShowsTheNextTipOnEachVisit) {
  Boot();
  std::vector<std::string> seen;
  for (int visit = 0; visit < 6; ++visit) {
    // Set again on each visit because the loading scene clears it; without it the scene would head
    // for GamePlay.
    GameManager::instance->sceneloadinngCheck = true;
    rt.LoadSceneNow("Loading2");
    rt.Step(kFrame);
    seen.push_back(rt.Find("Canvas/Screen/Hint")->GetComponent<hh::Text>()->text);
  }
  const auto* tips = rt.Find("Canvas/Screen/Hint")->GetComponent<LoadingTips>();
  ASSERT_NE(tips, nullptr);
  ASSERT_EQ(tips->tips.size(), 5u);
  for (int visit = 0; visit < 5; ++visit) EXPECT_NE(seen[visit], seen[visit + 1]);
  // There are five tips, so the sixth visit starts over with the first.
  EXPECT_EQ(seen[0], seen[5]);
  for (const std::string& tip : tips->tips) {
    for (const char* promise : {"sight", "see you", "cover"}) EXPECT_EQ(tip.find(promise), std::string::npos) << tip;
  }
}
