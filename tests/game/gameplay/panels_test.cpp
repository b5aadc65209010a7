/*
 * Drives the panel manager through the ways a level is paused, left or ended, and checks the
 * panels, the clock's scale, the stored progress and the outcome counters. Play brings a level
 * past its intro, after which the cases call the handlers directly instead of pressing buttons.
 * Panels and the clock are checked straight after the call, while a change of scene or the removal
 * of the player and enemy is checked after one more frame.
 */
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/platform/event_stream.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tests/support/test_engine.h"

namespace {

class PanelsTest : public GameplayTest {
 protected:
  void Play(int index) {
    Load(index);
    RunIntro();
  }
  // Reads the progress back from the preference store, not from memory, so it tells what was
  // really saved. SetUp empties the store, and -1 means that nothing has been saved since; 0 would
  // be a possible progress.
  int StoredLevelCompleted() const {
    const std::string stored = hh::testing::World().prefs().GetString("GameData");
    return stored.empty() ? -1 : nlohmann::json::parse(stored).at("LevelCompleted").get<int>();
  }
  // Asks the level's own references, which read as null once their objects are destroyed. Step a
  // frame after the end of the level before asking.
  bool PlayerAndEnemyGone() const { return !level->Player && !level->Enemy; }
};

TEST_F(PanelsTest, WinRaisesProgressOnlyFromTheFrontier) {
  struct Case {
    int index, completedBefore, completedAfter, reached;  // reached: -1 when "LevelReached" is not written
  };
  // A win at index i raises the progress to i + 1 if that is a gain. Index 2 with 2 done gives 3,
  // and index 5 with 2 done goes straight to 6. Index 0 with 3 done keeps 3 and writes no
  // "LevelReached".
  for (const Case& c : {Case{2, 2, 3, 3}, Case{0, 3, 3, -1}, Case{5, 2, 6, 6}, Case{7, 7, 8, 8}}) {
    SetUp();
    // Has to come after SetUp, which puts the shipped data back.
    data->LevelCompleted = c.completedBefore;
    Play(c.index);
    ui->OnLevelCompletePannelShow();
    const std::string at = "level " + std::to_string(c.index);
    EXPECT_EQ(data->LevelCompleted, c.completedAfter) << at;
    EXPECT_EQ(hh::testing::World().prefs().GetInt("LevelReached", -1), c.reached) << at;
    // Saved after the raise, so the store already holds the new progress.
    EXPECT_EQ(StoredLevelCompleted(), c.completedAfter) << at;
    TearDown();
  }
  SetUp();
}

TEST_F(PanelsTest, WinStopsPlayRemovesPlayerAndEnemyAndShowsTheCompletePanel) {
  Play(3);
  ui->OnLevelCompletePannelShow();
  EXPECT_FALSE(controls->ActiveSelf());
  EXPECT_TRUE(ui->LevelCompletePannel->ActiveSelf());
  EXPECT_TRUE(Named("NextLevelButton")->ActiveSelf());
  // Stopped play runs at 0.0001 and not at zero, so scaled time still creeps forward.
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);
  EXPECT_EQ(completes, 1);
  rt.Step(kFrame);
  EXPECT_TRUE(PlayerAndEnemyGone());
  ui->OnLevelCompletePannelShow();  // a second call: the level has had its end
  rt.Step(kFrame);
  EXPECT_EQ(completes, 1);
}

TEST_F(PanelsTest, LastLevelHidesTheNextLevelControl) {
  Play(7);
  ui->OnLevelCompletePannelShow();
  // Index 7 is the last of the eight rows, so there is no level to go on to; restarting stays
  // possible.
  EXPECT_FALSE(Named("NextLevelButton")->ActiveSelf());
  EXPECT_TRUE(Named("RestartButton")->ActiveSelf());
}

TEST_F(PanelsTest, LossSavesStopsPlayAndShowsTheFailedPanel) {
  data->LevelCompleted = 4;
  Play(2);
  // Makes sure the store is still empty, so the 4 read below can only have been written by the
  // loss.
  ASSERT_EQ(StoredLevelCompleted(), -1);
  ui->OnLevelFailedPannelShow();
  EXPECT_EQ(StoredLevelCompleted(), 4);
  EXPECT_EQ(data->LevelCompleted, 4);
  EXPECT_FALSE(hh::testing::World().prefs().HasKey("LevelReached"));
  EXPECT_FALSE(controls->ActiveSelf());
  EXPECT_TRUE(ui->LevelFailedPannel->ActiveSelf());
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);
  EXPECT_EQ(fails, 1);
  rt.Step(kFrame);
  EXPECT_TRUE(PlayerAndEnemyGone());
}

TEST_F(PanelsTest, PauseAndResumeFreezeAndRestorePlayAndTheControls) {
  Play(1);
  ui->OnGamePausePannelShow();
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);
  EXPECT_TRUE(ui->PausePannel->ActiveSelf());
  rt.RunFor(1);
  ui->OnGameResume();
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);
  EXPECT_FALSE(ui->PausePannel->ActiveSelf());
  // Leaves time for the controls to reach their full size before the scale is read.
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(controls->transform().localScale.x, 1.0f);
}

TEST_F(PanelsTest, RestartResumesAtOnceMainMenuLeavesPlayPaused) {
  Play(1);
  ui->OnLevelCompletePannelShow();
  ui->OnRestartLevel();
  // Checked before the next frame, because the set-up of a new level also puts the scale back to 1
  // and would hide a restart that did not.
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);
  rt.Step(kFrame);
  EXPECT_EQ(rt.Scenes().CurrentName(), "GamePlay");

  Play(1);
  ui->OnLevelCompletePannelShow();
  ui->OnMainMenuButtonClick();
  rt.Step(kFrame);
  EXPECT_EQ(rt.Scenes().CurrentName(), "MainMenu");
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);
}

TEST_F(PanelsTest, NextLevelAdvancesTheIndexAndGoesThroughLoading) {
  Play(2);
  ui->OnLevelCompletePannelShow();
  ui->OnNextLevel();
  // The index moves on within the call, before the scene changes. The manager outlives the change
  // and carries it through the loading scene.
  EXPECT_EQ(manager->LevelSelected, 3);
  rt.Step(kFrame);
  EXPECT_EQ(rt.Scenes().CurrentName(), "Loading2");
}

TEST_F(PanelsTest, DecliningTheOfferShowsFailedPanelWithoutTheLossSteps) {
  Play(1);
  ui->WatchVideoPanel();
  EXPECT_FALSE(controls->ActiveSelf());
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);
  // Declining shows the same panel as a loss but skips the rest of it: player and enemy stay,
  // nothing is saved, no outcome is reported and the clock runs at full speed again.
  ui->nothanks();
  EXPECT_FALSE(ui->WatchVideoPannel->ActiveSelf());
  EXPECT_TRUE(ui->LevelFailedPannel->ActiveSelf());
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);
  rt.Step(kFrame);
  EXPECT_TRUE(level->Player && level->Enemy);
  EXPECT_FALSE(controls->ActiveSelf());
  EXPECT_FALSE(hh::testing::World().prefs().HasKey("GameData"));
  EXPECT_EQ(fails, 0);
}

// Every end of a level happens once: after the first (win, loss or a declined offer), whatever ends
// follow are ignored, with their panels, saves, reports and ads, and so is an offer or a reward.
TEST_F(PanelsTest, TheFirstEndOfALevelIsItsOnlyOne) {
  enum End { Win, Loss, Decline };
  const char* names[] = {"win", "loss", "decline"};
  for (End first : {Win, Loss, Decline}) {
    SetUp();
    Play(2);
    int saves = 0;
    // Counts the writes of the saved game as the store reports them, so even a save that changes
    // nothing is noticed.
    const int listener = hh::EventStream::AddListener([&](const hh::EventStream::Json& e) {
      if (e.value("type", "") == "prefs" && e.value("key", "") == "GameData") ++saves;
    });
    auto end = [&](End which) {
      if (which == Win) ui->OnLevelCompletePannelShow();
      if (which == Loss) ui->OnLevelFailedPannelShow();
      if (which == Decline) {
        ui->WatchVideoPanel();
        ui->nothanks();
      }
    };
    end(first);
    rt.Step(kFrame);
    // Taken after a frame has run, so the saves of the first end are in the baseline and only
    // later ones would raise the count.
    const int savesAfterFirst = saves;
    // Tries each kind of end twice, so the first kind is repeated as well and both others follow
    // it.
    for (End then : {Win, Loss, Decline, Decline, Win, Loss}) end(then);
    manager->OnWatchVideoReward();
    rt.Step(kFrame);
    const std::string at = std::string("first ") + names[first];
    EXPECT_EQ(completes, first == Win ? 1 : 0) << at;
    // A declined offer counts as neither a win nor a fail, though it shows the failed panel.
    EXPECT_EQ(fails, first == Loss ? 1 : 0) << at;
    EXPECT_EQ(saves, savesAfterFirst) << at;
    EXPECT_EQ(ui->LevelCompletePannel->ActiveSelf(), first == Win) << at;
    EXPECT_EQ(ui->LevelFailedPannel->ActiveSelf(), first != Win) << at;
    EXPECT_FALSE(ui->WatchVideoPannel->ActiveSelf()) << at;
    EXPECT_FALSE(controls->ActiveSelf()) << at;
    // The listener holds a reference to this pass's counter, so it must be gone before the pass
    // ends.
    hh::EventStream::RemoveListener(listener);
    TearDown();
  }
  SetUp();
}

TEST_F(PanelsTest, OfferAndRewardWriteTheirLogLines) {
  Play(1);
  // Starts after the intro, so lines logged while the level was set up cannot satisfy the checks.
  hh::LogCapture log;
  ui->TimesUp();
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Rewarded [anel Active"));
  EXPECT_TRUE(ui->WatchVideoPannel->ActiveSelf());
  manager->OnWatchVideoReward();
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Watch Video Successfully"));
  EXPECT_EQ(timer()->timeLeft, 80.0f);
  EXPECT_FALSE(timer()->clock);
}

TEST_F(PanelsTest, RewardOutsideGameplayDoesNothing) {
  Play(1);
  ui->OnMainMenuButtonClick();
  rt.Step(kFrame);
  manager->OnWatchVideoReward();  // no live panel manager: no effect, no crash
  EXPECT_EQ(rt.Scenes().CurrentName(), "MainMenu");
}

TEST_F(PanelsTest, HelpSlidesInForTenSecondsWithItsButtonLocked) {
  Play(1);
  ui->Help();
  // Follows the slide by the time since the call. At 0.05 seconds nothing has changed, at 0.15 the
  // button is locked, and at 0.75 the panel stands at 360. At 10.05 the button is still locked,
  // and at 10.65 it is free and the panel rests at 600, not at the 900 it started from.
  rt.RunFor(0.05);
  EXPECT_FLOAT_EQ(ui->HelpPanel->transform().localPosition.y, 900.0f);
  EXPECT_TRUE(helpButton->interactable);
  rt.RunFor(0.1);
  EXPECT_FALSE(helpButton->interactable);
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(ui->HelpPanel->transform().localPosition.y, 360.0f);
  rt.RunFor(9.3);
  EXPECT_FALSE(helpButton->interactable);
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(ui->HelpPanel->transform().localPosition.y, 600.0f);
  EXPECT_TRUE(helpButton->interactable);
}

TEST_F(PanelsTest, ObjectivePopsInThenTypesAndShowsTheWholeText) {
  Load(4);
  rt.Step(kFrame);
  EXPECT_TRUE(ui->ObjectivePannel->ActiveSelf());
  EXPECT_TRUE(typewriter->ObjDesText->text.empty());
  rt.RunFor(0.3);
  EXPECT_FLOAT_EQ(Named("Card")->transform().localScale.x, 1.0f);
  EXPECT_EQ(typewriter->ObjDesText->text, "Objective of level 4");
  // The typed text may still be growing at this point, so it only has to have begun, while the
  // full text must already match.
  EXPECT_FALSE(typewriter->_text->text.empty());
  ui->ObjectPannelOKBtnClick();
  rt.RunFor(0.3);
  EXPECT_FALSE(ui->ObjectivePannel->ActiveSelf());
}

TEST_F(PanelsTest, PuzzlePanelShows) {
  Play(1);
  ui->OnPuzzlePanelShow();
  EXPECT_TRUE(ui->PuzzlePanel->ActiveSelf());
}

}  // namespace
