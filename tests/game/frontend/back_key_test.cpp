#include "tests/game/frontend/frontend_fixture.h"

#include "game/frontend/BackKey.h"
#include "sdk/ads/test_ads.h"

namespace {

struct MenuPanel {
  std::vector<const char*> open;  // taps that open it
  const char* panel;
  const char* under;  // what is still open once the back key has closed it, or null
};

}  // namespace

TEST_F(FrontEndTest, BackKeyClosesTheOpenMenuPanelAndOnTheMenuItselfTogglesTheQuitConfirmation) {
  const std::vector<MenuPanel> cases = {
      {{"SettingsButton"}, "SettingPanel", nullptr},
      {{"InfoButton"}, "InfoPannel", nullptr},
      {{"NameButton"}, "ChangeNamePannel", nullptr},
      {{"SettingsButton", "PrivacyOptionsButton"}, "PrivacyPanel", "SettingPanel"},
      {{"QuitButton"}, "QuitPannel", nullptr},
  };
  ToMainMenu();
  for (const MenuPanel& c : cases) {
    SCOPED_TRACE(c.panel);
    for (const char* control : c.open) {
      Tap(control);
      rt.RunFor(1);  // the panel's opening tween
    }
    ASSERT_TRUE(Active(c.panel));
    PressBack();
    EXPECT_TRUE(RunUntil([&] { return !Active(c.panel); }, 2));  // some close with a tween
    if (c.under) {
      EXPECT_TRUE(Active(c.under));
      PressBack();
      EXPECT_TRUE(RunUntil([&] { return !Active(c.under); }, 2));
    }
    EXPECT_TRUE(Active("MainMenupanel"));
    EXPECT_FALSE(rt.QuitRequested());
  }
  PressBack();  // nothing open but the first start's notice, which blocks nothing: the quit confirmation
  EXPECT_TRUE(Active("QuitPannel"));
  PressBack();
  EXPECT_FALSE(Active("QuitPannel"));
}

TEST_F(FrontEndTest, BackKeyDoesNothingWhileLoadingOrUnderAFullScreenAdAndLeavesLevelSelectionForTheMenu) {
  ToMainMenu();
  Tap("PlayButton");
  ASSERT_EQ(Scene(), "Loading2");
  PressBack();
  ASSERT_TRUE(RunUntilScene("LevelSelection", 4));  // the loading went on as if untouched
  rt.Step(kFrame);
  ASSERT_TRUE(sdk::TestAds::ShowingFullScreen());  // Play's interstitial
  PressBack();
  EXPECT_EQ(Scene(), "LevelSelection");
  EXPECT_TRUE(sdk::TestAds::ShowingFullScreen());
  ASSERT_TRUE(sdk::TestAds::Press(sdk::kAdCloseButton));
  rt.Step(kFrame);
  ASSERT_NE(rt.FindObjectOfType<BackKey>()->Target(), nullptr);
  PressBack();
  EXPECT_EQ(Scene(), "MainMenu");
}
