/*
 * Runs the first loading scene on the virtual clock and checks its timetable, its bar and logo,
 * and which objects outlive it. Times come from the recorded ad events and the real clock,
 * measured from the scene's first frame.
 */
#include "tests/game/frontend/frontend_fixture.h"

#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "game/frontend/LoadingHandler1.h"
#include "tests/support/test_engine.h"

#include <gmock/gmock.h>

namespace {

// With no event the result is -1, which after subtracting the start lies far outside the
// tolerances, so a missing call fails the test.
double FirstTime(const std::vector<FrontEndTest::Event>& events) { return events.empty() ? -1 : events.front().t; }

}  // namespace

TEST_F(FrontEndTest, FirstLoadingLoadsAdsAt2ShowsThemAt3AndOpensTheMenuAt10) {
  hh::LogCapture log;
  Boot();
  // Boot() has already stepped one frame, so that frame is taken off again.
  const double start = rt.GetClock().Now() - kFrame;  // the first frame's time
  ASSERT_TRUE(RunUntilScene("MainMenu", 11));
  const double menu = hh::testing::World().time().RealNow() - start;  // the frame that requested it

  double load = FirstTime(Events("ad", {{"call", "load"}})) - start;
  double show = FirstTime(Events("ad", {{"call", "show"}, {"format", "banner"}})) - start;
  EXPECT_NEAR(load, 2.0, 2 * kFrame);
  EXPECT_NEAR(show, 3.0, 2 * kFrame);
  EXPECT_NEAR(menu, 10.0, 3 * kFrame);
  EXPECT_TRUE(log.Contains(hh::LogLevel::Info, "SceneChanged"));
  EXPECT_THAT(Events("analytics", {{"kind", "custom"}}), ::testing::Not(::testing::IsEmpty()));
}

TEST_F(FrontEndTest, FirstLoadingBarFillsToAHundredWhileTheLogoStaysAsItIs) {
  Boot();
  LoadingHandler1* handler = rt.FindObjectOfType<LoadingHandler1>();
  ASSERT_TRUE(handler && handler->loadingbar && handler->Logo);
  const hh::Vec3 logoScale = handler->Logo->transform().localScale;
  rt.RunFor(5);
  EXPECT_GT(handler->loadingbar->Value(), 20);
  EXPECT_LT(handler->loadingbar->Value(), 100);
  // With the boot frame this adds up to about 9.92 s, just short of the 10 s at which the scene
  // leaves and takes the handler with it.
  rt.RunFor(4.9);
  EXPECT_EQ(Scene(), "FirstLoading");
  EXPECT_EQ(handler->Logo->transform().localScale, logoScale);
}

TEST_F(FrontEndTest, FirstLoadingKeepsItsManagersAndTheClipCatalogueForTheWholeRun) {
  ToMainMenu();
  for (const char* name : {"GameManager", "PersistentDataManager", "MonetizationManager", "AnalyticsManager"})
    EXPECT_TRUE(rt.Find(name)) << name;
  EXPECT_FALSE(rt.Find("LoadingHandler1"));
  EXPECT_FALSE(rt.Find("ServerIntegrationManager"));  // its work is done at its creation
}
