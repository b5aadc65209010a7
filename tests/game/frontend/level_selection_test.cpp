/*
 * Tests which level tiles open for a given progress and what a tap on an open or a locked one
 * does. Each test boots for the managers, sets GameData::Shared().LevelCompleted and only then
 * loads LevelSelection, because the scene reads the progress as it starts.
 */
#include "tests/game/frontend/frontend_fixture.h"

#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/frontend/LevelHandler.h"

#include <string>

namespace {

// The progress put in and the highest level that should be open; 0 means none.
struct Unlocking {
  int levelCompleted;
  int open;
};

class LevelUnlocking : public FrontEndTest, public ::testing::WithParamInterface<Unlocking> {};

}  // namespace

TEST_P(LevelUnlocking, OpensEveryLevelUpToTheProgressAndMirrorsItIntoLevelReached) {
  Boot();
  GameData::Shared().LevelCompleted = GetParam().levelCompleted;
  rt.LoadSceneNow("LevelSelection");
  rt.Step(kFrame);
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE(level);
    const std::string name = "Level" + std::to_string(level);
    const bool open = level <= GetParam().open;
    EXPECT_EQ(rt.Find(name)->GetComponent<hh::Button>()->IsInteractable(), open);
    EXPECT_EQ(Active("Canvas/Levels/" + name + "/Open"), open);
  }
  // The progress is mirrored as it is, even when it is 12 or -1. The default of -99 matches no
  // case, so a key that was never written fails.
  EXPECT_EQ(hh::testing::World().prefs().GetInt(LevelHandler::kLevelReachedKey, -99), GetParam().levelCompleted);
}

// Progress 3 opens levels 1 to 4, the next one included. Progress 12 still opens only the eight
// there are, and -1 opens not even the first.
INSTANTIATE_TEST_SUITE_P(Progress, LevelUnlocking,
                         ::testing::Values(Unlocking{0, 1}, Unlocking{3, 4}, Unlocking{7, 8}, Unlocking{12, 8},
                                           Unlocking{-1, 0}));

TEST_F(FrontEndTest, LockedLevelOnlyClicksAndAnOpenOneStartsThroughLoading) {
  Boot();
  rt.RunFor(4);  // the interstitials have loaded
  GameData::Shared().LevelCompleted = 5;
  rt.LoadSceneNow("LevelSelection");
  rt.Step(kFrame);
  // With five levels won, level 6 is the last open one, so this tap leaves both the selection and
  // the scene alone.
  Tap("Level7");
  EXPECT_EQ(GameManager::instance->LevelSelected, 0);
  EXPECT_EQ(Scene(), "LevelSelection");
  Tap("Level6");
  // The selection counts from zero: level 6 is index 5.
  EXPECT_EQ(GameManager::instance->LevelSelected, 5);
  EXPECT_EQ(Scene(), "Loading2");
  EXPECT_EQ(Events("ad", {{"call", "show"}, {"format", "interstitial"}}).size(), 1u);  // LevelBtnAd
}

// Levels open in order, so a locked one names the level whose win opens it, then the line goes.
TEST_F(FrontEndTest, TappingALockedLevelSaysWhichLevelOpensIt) {
  Boot();
  GameData::Shared().LevelCompleted = 2;
  rt.LoadSceneNow("LevelSelection");
  rt.Step(kFrame);
  EXPECT_FALSE(Active("Canvas/LockNotice"));
  auto notice = [&] { return rt.Find("Canvas/LockNotice/Text")->GetComponent<hh::Text>()->text; };
  const std::pair<const char*, const char*> cases[] = {
      {"Level5", "Level 5 opens when you win level 4."},
      {"Level8", "Level 8 opens when you win level 7."},
      {"Canvas/Levels/Level4/Number", "Level 4 opens when you win level 3."},  // the tile, off its lock
  };
  // The taps follow each other without waiting for the line to go, so each message has to replace
  // the one before it.
  for (auto [control, message] : cases) {
    Tap(control);
    EXPECT_EQ(Scene(), "LevelSelection") << control;
    ASSERT_TRUE(Active("Canvas/LockNotice")) << control;
    EXPECT_EQ(notice(), message);
  }
  rt.RunFor(3.1);
  EXPECT_FALSE(Active("Canvas/LockNotice"));
  Tap("Level3");  // an open level says nothing and starts
  EXPECT_FALSE(Active("Canvas/LockNotice"));
  EXPECT_EQ(Scene(), "Loading2");
}
