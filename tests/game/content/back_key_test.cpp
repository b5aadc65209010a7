// The back key in the shipped gameplay scene: it closes the open panel and otherwise pauses.
#include "tests/game/content/content_fixture.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/gameplay/UIManager.h"
#include "sdk/ads/test_ads.h"
#include "tests/support/test_engine.h"

namespace {

// Presses the back key as a player would and waits on panels by stepping the virtual clock, so
// what a test sees depends on the frames run.
class GameplayBackKey : public ContentTest {
 protected:
  // Down and up each get a frame of their own, so a second call counts as a new press and not as a
  // key still held.
  void PressBack() {
    hh::testing::World().input().InjectKey(hh::Key::Escape, true);
    rt.Step(kFrame);
    hh::testing::World().input().InjectKey(hh::Key::Escape, false);
    rt.Step(kFrame);
  }
  bool Shown(const hh::Ref<hh::GameObject>& panel) const { return panel && panel->ActiveInHierarchy(); }
  // Stops as soon as the panel is hidden and gives up after two seconds of virtual time. A null
  // panel counts as gone, so the call then returns true without a frame.
  bool RunUntilGone(const hh::Ref<hh::GameObject>& panel) {
    for (double t = 0; t < 2 && Shown(panel); t += kFrame) rt.Step(kFrame);
    return !Shown(panel);
  }
  // Does nothing when no ad is up, so it can be called wherever one may appear. The ASSERT inside
  // ends only this helper, not the test that called it.
  void CloseAnyFullScreenAd() {
    if (!sdk::TestAds::ShowingFullScreen()) return;
    PressBack();  // the ad keeps the key from the game beneath
    EXPECT_TRUE(sdk::TestAds::ShowingFullScreen());
    ASSERT_TRUE(sdk::TestAds::Press(sdk::kAdCloseButton));
    rt.Step(kFrame);
  }
};

TEST_F(GameplayBackKey, ClosesTheObjectiveThenPausesResumesDeclinesTheOfferAndLeavesTheFailedPanelForTheMenu) {
  rt.Scenes().Register("MainMenu", [](hh::Scene&) { return true; });
  Enter(1);
  rt.Step(kFrame);
  rt.RunFor(1.5);  // the objective has popped in over the intro
  UIManager& ui = *UIManager::Instance;
  ASSERT_TRUE(Shown(ui.ObjectivePannel));
  PressBack();
  EXPECT_TRUE(RunUntilGone(ui.ObjectivePannel));
  rt.RunFor(Handler().CinematicLength());
  ASSERT_TRUE(Handler().Timer->ActiveSelf()) << "the intro has not ended";

  PressBack();
  EXPECT_TRUE(Shown(ui.PausePannel));
  EXPECT_LT(hh::testing::World().time().Scale(), 0.01f);
  CloseAnyFullScreenAd();
  PressBack();
  EXPECT_FALSE(Shown(ui.PausePannel));
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);

  ui.TimesUp();
  rt.RunFor(1);  // the offer's controls pop in
  PressBack();
  EXPECT_TRUE(RunUntilGone(ui.WatchVideoPannel));
  EXPECT_TRUE(Shown(ui.LevelFailedPannel));
  rt.RunFor(1);
  CloseAnyFullScreenAd();
  PressBack();
  rt.Step(kFrame);
  EXPECT_EQ(rt.Scenes().CurrentName(), "MainMenu");
}

}  // namespace
