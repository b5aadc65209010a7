// What play tells the player beside the rules, on the shipped scene: the keeper's proximity and chase
// cues, the task's reminder line, the carried items and the treasure count, the win texts and the
// ending, the hold hint leaving with the hold.
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/gameplay/CarriedItems.h"
#include "game/gameplay/KeeperSense.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/EnemyScript.h"
#include "game/mechanics/LongButtonClick.h"
#include "game/mechanics/PlayerManager.h"
#include "tests/game/content/content_fixture.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string kHud = "Canvas/PlayerControlsUI/Hud/";
// Built from kHud, so it must stay below it: constants in one file are initialised in the order
// they are written.
const std::string kSlot = kHud + "LineSlot/";

class Feedback : public ContentTest {
 protected:
  // Has to find hidden objects too, since Shown treats a missing path as a failure and a hidden
  // object as a plain false.
  hh::GameObject* At(const std::string& path) const { return rt.CurrentScene().FindByPath(path); }
  // A path that does not exist fails the test as well as returning false, so a renamed object
  // cannot slip through an EXPECT_FALSE.
  bool Shown(const std::string& path) const {
    hh::GameObject* o = At(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& path) const {
    hh::GameObject* o = At(path);
    auto* text = o ? o->GetComponent<hh::Text>() : nullptr;
    EXPECT_NE(text, nullptr) << path;
    return text ? text->text : "";
  }
  // The distance is taken along world x from where the keeper is now. The player is not moved
  // along with it, so the gap may change in the frames that follow.
  void StandBesideKeeper(float metres) { StandBy(*Handler().Enemy, {metres, 0, 0}); }
  void StandFarAway() { StandBy(*Handler().SafePlace); }
  KeeperSense& Sense() const { return *KeeperSense::Instance; }
  float VignetteAlpha() const { return At("Canvas/PlayerControlsUI/Vignette")->GetComponent<hh::UiImage>()->color.a; }
};

TEST_F(Feedback, TheKeeperHeardYouLineComesWithTheChaseAndTheGaveUpLineWhenItEnds) {
  Enter(3);
  RunIntro();
  StandFarAway();
  rt.Step(kFrame, 3);
  ASSERT_FALSE(Sense().Chasing());
  EXPECT_FLOAT_EQ(Sense().Proximity(), 0);
  EXPECT_FALSE(Shown(kHud + "Heart"));
  EXPECT_TRUE(Shown(kSlot + "Reminder"));

  // Two metres inside the chase radius: near enough to be heard, while the check on fails at the
  // end makes sure the player was not caught.
  StandBesideKeeper(EnemyScript::Instance->ChaseRadius() - 2);
  rt.Step(kFrame, 3);
  EXPECT_TRUE(Sense().Chasing());
  EXPECT_GT(Sense().Proximity(), 0.2f);
  EXPECT_TRUE(Shown(kSlot + "Heard"));
  EXPECT_FALSE(Shown(kSlot + "Lost"));
  EXPECT_FALSE(Shown(kSlot + "Reminder")) << "the heard line takes the task's place";
  EXPECT_TRUE(Shown(kHud + "Heart"));
  EXPECT_GT(VignetteAlpha(), 0);

  StandFarAway();
  rt.RunFor(0.5);
  EXPECT_TRUE(Sense().Chasing()) << "a moment out of reach is not yet giving up";
  // It runs on to where it heard the player, and gives up there.
  for (double t = 0; t < 8 && Sense().Chasing(); t += kFrame) rt.Step(kFrame);
  EXPECT_FALSE(Sense().Chasing());
  EXPECT_TRUE(Shown(kSlot + "Lost"));
  EXPECT_FALSE(Shown(kSlot + "Heard"));
  // The line leaves by itself after a while; the wait outlasts it, and the reminder then takes the
  // slot back.
  rt.RunFor(2.6);
  EXPECT_FALSE(Shown(kSlot + "Lost"));
  EXPECT_TRUE(Shown(kSlot + "Reminder"));
  EXPECT_EQ(fails, 0);
}

TEST_F(Feedback, TheHeartQuickensAsTheKeeperNears) {
  Enter(3);
  RunIntro();
  const float chase = EnemyScript::Instance->ChaseRadius();
  float last = 0;
  // The distances run from the outside in, and each must beat the one before. As last starts at 0,
  // the heart must already beat 7 m outside the chase radius.
  for (float metres : {chase + 7, chase + 3, chase - 1, EnemyScript::Instance->CatchRadius() + 0.5f}) {
    StandBesideKeeper(metres);
    rt.Step(kFrame, 2);
    EXPECT_GT(Sense().BeatsPerSecond(), last) << metres << " m";
    last = Sense().BeatsPerSecond();
  }
  StandFarAway();
  rt.Step(kFrame, 2);
  EXPECT_EQ(Sense().BeatsPerSecond(), 0);
}

TEST_F(Feedback, TheTaskStaysAsOneLineOnceItsPanelCloses) {
  Enter(3);
  rt.Step(kFrame);
  rt.RunFor(1);
  ASSERT_TRUE(UIManager::Instance->ObjectivePannel->ActiveSelf());
  EXPECT_FALSE(Shown(kSlot + "Reminder"));
  // Called after the scene has already run for a second, so it waits longer than the intro needs;
  // the reminder has to be there still.
  RunIntro();  // the intro's end closes the panel
  EXPECT_TRUE(Shown(kSlot + "Reminder"));
  EXPECT_EQ(TextOf(kSlot + "Reminder/Text"), "Find the wrench, fix the engine");
  UIManager::Instance->OnObjectivePannelShow();
  rt.Step(kFrame);
  EXPECT_FALSE(Shown(kSlot + "Reminder")) << "the panel itself says it";
  UIManager::Instance->ObjectPannelOKBtnClick();
  // Time for the panel to close, as the reminder stays away while it is up.
  rt.RunFor(0.4);
  EXPECT_TRUE(Shown(kSlot + "Reminder"));
}

TEST_F(Feedback, TheTreasureLevelCountsTheTreasuresAndTheStripShowsWhatIsCarried) {
  Enter(6);
  RunIntro();
  const std::string counter = kHud + "CarriedItems/Counter";
  ASSERT_TRUE(Shown(counter));
  EXPECT_EQ(TextOf(counter + "/Text"), "TREASURES 0/3");
  // This pointer belongs to the scene now loaded, so the loop below fetches it again after each
  // new session.
  auto* strip = At(kHud + "CarriedItems")->GetComponent<CarriedItems>();
  EXPECT_TRUE(strip->Shown().empty());
  Take("Watch");
  EXPECT_EQ(TextOf(counter + "/Text"), "TREASURES 1/3");
  // Names are listed in the order they were taken, so the next check expects WATCH before IDOL.
  EXPECT_EQ(strip->Shown(), std::vector<std::string>{"WATCH"});
  Take("Idol");
  EXPECT_EQ(TextOf(counter + "/Text"), "TREASURES 2/3");
  EXPECT_EQ(strip->Shown(), (std::vector<std::string>{"WATCH", "IDOL"}));

  // Elsewhere there is no count; the camera is left to its own icon.
  for (auto [index, item, shown] : {std::tuple{2, "GasCan", "GAS CAN"}, {0, "Camera", ""}}) {
    SCOPED_TRACE(item);
    TearDown();
    SetUp();
    Enter(index);
    RunIntro();
    EXPECT_FALSE(Shown(counter));
    Take(item);
    strip = At(kHud + "CarriedItems")->GetComponent<CarriedItems>();
    // Reading the first character tells whether the row names a text: an empty one expects an
    // empty strip, not a strip with one blank entry.
    EXPECT_EQ(strip->Shown(), *shown ? std::vector<std::string>{shown} : std::vector<std::string>{});
  }
}

TEST_F(Feedback, TheHoldHintLeavesOnceTheHoldIsDone) {
  Enter(3);
  RunIntro();
  // Set by hand to spare the walk to the item; the safe place then shows the hold.
  Handler().itemsCount = 1;  // as after the grab
  StandBy(*Handler().SafePlace);
  rt.RunFor(1.5);
  hh::GameObject* hint = At("Canvas/LvlFineshPanel/Banner");
  ASSERT_TRUE(hint && hint->ActiveInHierarchy()) << "the finish shows the hold and its hint";
  auto* hold = At("Canvas/LvlFineshPanel/HoldButton")->GetComponent<LongButtonClick>();
  // No release is sent, so the hold goes on through both waits: not done after 1.0 s, done by 2.6
  // s in all.
  hold->OnPointerDown();
  rt.RunFor(1.0);
  EXPECT_TRUE(hint->ActiveInHierarchy()) << "still holding";
  rt.RunFor(1.6);
  EXPECT_FALSE(hint->ActiveInHierarchy());
}

TEST_F(Feedback, EachWinPanelSaysWhatWasDoneAndTheLastLevelEndsTheStory) {
  const std::pair<int, std::string> cases[] = {
      {0, "You found the camera in the car and caught the keeper on film."},
      {6, "You got away with 2 of the keeper's 3 treasures."},
      {7, "The flame found the keeper, the keys were yours, and the car took you away."},
  };
  for (const auto& [index, said] : cases) {
    SCOPED_TRACE(index);
    // Each row gets a new session, the first included, so completes can be expected to be 1 every
    // time and no panel is left over from the row before.
    TearDown();
    SetUp();
    Enter(index);
    RunIntro();
    // Two of the three, so the text has to use the real count and not the total.
    if (index == 6) Handler().itemsCount = 2;
    // Opens the panel without playing the level. Showing it is also what reports the completed
    // level, which the count at the end of the row relies on.
    UIManager::Instance->OnLevelCompletePannelShow();
    rt.Step(kFrame, 2);
    EXPECT_EQ(TextOf("Canvas/LevelCompletePannel/Card/Body"), said);
    // Compared for every row, so the ending must appear on the last level and stay hidden on the
    // others.
    EXPECT_EQ(Shown("Canvas/LevelCompletePannel/EndingPanel"), index == 7);
    EXPECT_EQ(completes, 1);
  }
}

}  // namespace
