/*
 * Drives the objective typewriter and the watch-video offer panel through whole frames of level 1
 * and checks text, scales and the game clock after each stretch. The typing tests share Open,
 * which sets the objective and the letter pause after Load but before the next frame, then steps
 * until the first character is there. The panel tests start after the intro with the offer already
 * raised, so game time is slowed to 0.0001 and the motion they see has to run on real time.
 */
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tests/support/test_engine.h"

namespace {

class TypewriterTest : public GameplayTest {
 protected:
  // Level 1 with this objective, up to the moment the objective card has popped in.
  void Open(const std::string& objective, float letterPause) {
    Load(1);
    level->GameLevels[1].Objective = objective;
    typewriter->letterPause = letterPause;
    rt.Step(kFrame);
    // An empty objective never fills the label, so that case passes at once instead of using up
    // the second. A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(RunUntil([&] { return !typewriter->ObjDesText->text.empty() || objective.empty(); }, 1));
  }
  void Tap() {
    // Down and up fall in separate frames, so a tap costs two frames of typing time.
    hh::testing::World().input().InjectPointer(hh::kMousePointer, hh::PointerPhase::Down, {10, 10});
    rt.Step(kFrame);
    hh::testing::World().input().InjectPointer(hh::kMousePointer, hh::PointerPhase::Up, {10, 10});
    rt.Step(kFrame);
  }
  const std::string& Typed() const { return typewriter->_text->text; }
};

TEST_F(TypewriterTest, TypesOneCharacterPerPauseAndFrame) {
  hh::LogCapture log;
  Open("Sneak out", 0.1f);
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Write Text"));
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "Tupe Text"));
  EXPECT_EQ(Typed(), "S");
  const double start = hh::testing::World().time().Now();
  ASSERT_TRUE(RunUntil([&] { return Typed() == "Sneak out"; }, 3));
  // Eight more characters, each after the previous one's frame and pause.
  EXPECT_NEAR(hh::testing::World().time().Now() - start, 8 * (0.1 + kFrame), 8 * kFrame + 0.02);
}

TEST_F(TypewriterTest, KeepsCharactersWholeInUtf8) {
  Open("Ça va", 0.01f);
  // Ç is two bytes in UTF-8; typing byte by byte would show half a character here.
  EXPECT_EQ(Typed(), "Ç");
  ASSERT_TRUE(RunUntil([&] { return Typed() == "Ça va"; }, 1));
}

TEST_F(TypewriterTest, PauseStretchesThePauses) {
  Open("abc", 0.1f);
  hh::testing::World().time().SetScale(0.0001f);
  // Five real seconds at this scale are 0.0005 s of game time, far short of the 0.1 s pause.
  rt.RunFor(5);
  EXPECT_EQ(Typed(), "a");
}

TEST_F(TypewriterTest, FirstTapShowsTheWholeObjectiveOnceAndStopsTyping) {
  Open("Find the camera in the car", 0.1f);
  rt.RunFor(0.3);
  // About three more characters fit in 0.3 s, so fewer than 10 of the 26 shows that the tap comes
  // in mid-typing.
  ASSERT_LT(Typed().size(), 10u);
  Tap();
  EXPECT_EQ(Typed(), "Find the camera in the car");
  EXPECT_TRUE(typewriter->check);
  // Overwriting the label exposes any later write: a second tap or typing still running would
  // change it again.
  typewriter->_text->text = "changed";
  Tap();
  rt.RunFor(1);
  EXPECT_EQ(Typed(), "changed");
}

TEST_F(TypewriterTest, TapDuringPopInIsSpentAndTypingStartsAnew) {
  Load(1);
  level->GameLevels[1].Objective = "Cut the rope";
  typewriter->letterPause = 0.01f;
  rt.Step(kFrame);
  // The card has not popped in yet, so this tap fills the label but does not cancel the typing
  // that starts afterwards from the first character.
  Tap();
  EXPECT_EQ(Typed(), "Cut the rope");
  ASSERT_TRUE(RunUntil([&] { return !typewriter->ObjDesText->text.empty(); }, 1));
  EXPECT_EQ(Typed(), "C");
  ASSERT_TRUE(RunUntil([&] { return Typed() == "Cut the rope"; }, 2));
  EXPECT_TRUE(typewriter->check);
}

TEST_F(TypewriterTest, EmptyObjectiveTypesNothing) {
  Open("", 0.1f);
  rt.RunFor(0.5);
  EXPECT_EQ(Typed(), "");
}

class OfferPanelTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    Load(1);
    RunIntro();
    ui->WatchVideoPanel();  // paused at 0.0001
  }
  float Scale(hh::Ref<hh::GameObject> o) const { return o->transform().localScale.x; }
};

TEST_F(OfferPanelTest, OpeningPopsBothControlsInOnRealTimeThenStopsGameTime) {
  offer->OpenPanel();
  rt.RunFor(0.25);
  // The two pops are staggered: at 0.25 s the first control is full size and the second still
  // growing. Only once both are done, by 0.45 s, does the scale drop from 0.0001 to exactly 0.
  EXPECT_FLOAT_EQ(Scale(offer->Watchvideo), 1.0f);
  EXPECT_LT(Scale(offer->Nothanks), 1.0f);
  EXPECT_FLOAT_EQ(hh::testing::World().time().Scale(), 0.0001f);
  rt.RunFor(0.2);
  EXPECT_FLOAT_EQ(Scale(offer->Nothanks), 1.0f);
  EXPECT_EQ(hh::testing::World().time().Scale(), 0.0f);
}

TEST_F(OfferPanelTest, ClosingShrinksHidesRunsFailedListenersOnceAndResumesTime) {
  int failedCalls = 0;
  ui->OnLevelFailedEvent.AddListener([&] { ++failedCalls; });
  offer->OpenPanel();
  rt.RunFor(0.5);
  offer->ClosePanel();
  rt.RunFor(0.5);
  // Hiding, the listener call and the return to normal time all come between 0.5 s and 0.7 s after
  // ClosePanel, once the shrinking is over.
  EXPECT_TRUE(ui->WatchVideoPannel->ActiveSelf());
  EXPECT_EQ(failedCalls, 0);
  rt.RunFor(0.2);
  EXPECT_FALSE(ui->WatchVideoPannel->ActiveSelf());
  EXPECT_EQ(failedCalls, 1);
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);
  EXPECT_FLOAT_EQ(Scale(offer->Watchvideo), 0.0f);
  EXPECT_FLOAT_EQ(Scale(Named("OfferCard")), 0.0f);
  rt.RunFor(1);
  EXPECT_EQ(failedCalls, 1);
}

TEST_F(OfferPanelTest, RewardWhileOpenHidesThePanelAndKeepsTheControls) {
  offer->OpenPanel();
  rt.RunFor(0.5);
  // The reward hides the panel at once without the shrinking, so both controls keep scale 1.
  manager->OnWatchVideoReward();
  EXPECT_FALSE(ui->WatchVideoPannel->ActiveSelf());
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);
  EXPECT_FLOAT_EQ(Scale(offer->Watchvideo), 1.0f);
  EXPECT_FLOAT_EQ(Scale(offer->Nothanks), 1.0f);
}

}  // namespace
