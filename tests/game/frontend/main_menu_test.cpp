/*
 * Tests the main menu through its controls: panels and the banner that goes with them, the player
 * name, the sound settings, quitting and the privacy link. Most tests go to the menu, tap controls
 * by name, let the panel tweens run and then look at the scene, the preference store or the
 * recorded ad events. Restart() followed by ToMainMenu() stands for the next start of the game and
 * shows what was really remembered. Pointers into the scene or the sound manager do not carry over
 * a restart and are looked up again.
 */
#include "tests/game/frontend/frontend_fixture.h"

#include "engine/core/time.h"
#include "engine/platform/open_url.h"
#include "engine/platform/prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/SoundToggle.h"
#include "tests/support/test_engine.h"

#include <utility>

namespace {

constexpr const char* kMenu = "Canvas/MainMenupanel/";

size_t BigBannerCalls(const std::vector<FrontEndTest::Event>& events, const char* call) {
  size_t n = 0;
  // Each comparison adds 0 or 1. Events without these keys read as empty text and are not counted.
  for (const auto& e : events) n += e.json.value("call", "") == call && e.json.value("format", "") == "bigbanner";
  return n;
}

}  // namespace

TEST_F(FrontEndTest, MainMenuResumesPausedPlayAndRoutesTheNextLoadingToLevelSelection) {
  Boot();
  GameManager::instance->isGamePaused(true);  // as a level-failed panel leaves it
  rt.LoadSceneNow("MainMenu");
  rt.Step(kFrame);
  EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f);
  EXPECT_TRUE(GameManager::instance->sceneloadinngCheck);
  SoundManager* sound = Singleton<SoundManager>::Instance(hh::testing::World());
  EXPECT_EQ(sound->BGAudioSource()->Clip(), AudioClipsSource::Instance->MainMenuClip);
  EXPECT_TRUE(sound->BGAudioSource()->IsPlaying());
}

TEST_F(FrontEndTest, SettingsAndInformationShowTheBigBannerAndEitherCloseHidesIt) {
  ToMainMenu();
  // Reaching the menu has already produced ad events; they are dropped so that the counts below
  // cover the panels alone.
  ClearEvents();
  Tap("SettingsButton");
  EXPECT_TRUE(Active("SettingPanel"));
  EXPECT_EQ(BigBannerCalls(Events("ad"), "show"), 1u);
  MainMenuHandler::Instance->InfoButtonClick();  // both open at once
  // The second panel asks for the banner again although it is already showing: calls are not
  // merged.
  EXPECT_EQ(BigBannerCalls(Events("ad"), "show"), 2u);
  ClearEvents();
  MainMenuHandler::Instance->SettingBackButton();  // the information panel lies over its button
  EXPECT_FALSE(Active("SettingPanel"));
  EXPECT_TRUE(Active("InfoPannel"));
  EXPECT_EQ(BigBannerCalls(Events("ad"), "hide"), 1u);  // although the information panel is still open
  // The events were cleared before the close, so this one comes from returning to the menu.
  EXPECT_EQ(Events("analytics", {{"kind", "custom"}, {"name", "Main Menu"}}).size(), 1u);
}

TEST_F(FrontEndTest, InformationPanelHidesOnlyWhenItsClosingAnimationEnds) {
  ToMainMenu();
  Tap("InfoButton");
  // Lets the opening tween finish before the panel is closed.
  rt.RunFor(0.3);
  ClearEvents();
  Tap("InfoBackButton");
  EXPECT_TRUE(Active("InfoPannel"));
  // The banner is hidden together with the panel at the end of the animation, not at the tap.
  EXPECT_EQ(BigBannerCalls(Events("ad"), "hide"), 0u);
  rt.RunFor(0.25);
  EXPECT_FALSE(Active("InfoPannel"));
  EXPECT_EQ(BigBannerCalls(Events("ad"), "hide"), 1u);
}

TEST_F(FrontEndTest, ConfirmingAnEmptyNameStoresItAndClearsTheLabel) {
  ToMainMenu();
  Tap("NameButton");
  rt.RunFor(0.3);
  auto* input = rt.Find("NameInput")->GetComponent<hh::InputField>();
  input->Type("");
  Tap("NameConfirmButton");
  // HasKey tells a name that was confirmed empty from one that was never stored.
  EXPECT_TRUE(hh::testing::World().prefs().HasKey(MainMenuHandler::kPlayerNameKey));
  EXPECT_EQ(hh::testing::World().prefs().GetString(MainMenuHandler::kPlayerNameKey, "unset"), "");
  EXPECT_EQ(MainMenuHandler::Instance->getname->text, "");
  EXPECT_TRUE(Active("ChangeNamePannel"));  // until its 0.5 s closing tween ends
  rt.RunFor(0.5);
  EXPECT_FALSE(Active("ChangeNamePannel"));
}

TEST_F(FrontEndTest, ConfirmedNameShowsOnTheMenuAndIsStored) {
  ToMainMenu();
  Tap("NameButton");
  rt.RunFor(0.3);
  rt.Find("NameInput")->GetComponent<hh::InputField>()->Type("Ana");
  Tap("NameConfirmButton");
  EXPECT_EQ(hh::testing::World().prefs().GetString(MainMenuHandler::kPlayerNameKey), "Ana");
  EXPECT_EQ(rt.Find(std::string(kMenu) + "NameTag/PlayerName")->GetComponent<hh::Text>()->text, "Ana");
}

// Line breaks and tabs between words become a space, and at the ends they vanish. Other control
// characters and broken UTF-8 bytes are dropped, while valid letters outside ASCII stay. Only the
// escape byte itself goes, so the rest of its sequence remains as plain text: "[31mBo".
TEST_F(FrontEndTest, TheConfirmedNameIsBackAtTheNextStartShownOnlyInPrintableCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"Ana", "Ana"},
      {"Ana\nthe\tQuiet", "Ana the Quiet"},
      {"\x01\x1b[31mBo\x7f\r\n", "[31mBo"},
      {"Zo\xc3\xab \xe2\x80\xae\xe2\x80\x8bKai", "Zo\xc3\xab Kai"},  // direction and zero-width marks dropped
      {"bad\xff\xc3 bytes", "bad bytes"},
      {"\n\t", ""},
  };
  for (auto [typed, shown] : cases) {
    SCOPED_TRACE(typed);
    ToMainMenu();
    Tap("NameButton");
    rt.RunFor(0.3);
    rt.Find("NameInput")->GetComponent<hh::InputField>()->Type(typed);
    Tap("NameConfirmButton");
    auto* tag = rt.Find(std::string(kMenu) + "NameTag/PlayerName")->GetComponent<hh::Text>();
    EXPECT_EQ(tag->text, shown);
    // The store receives the cleaned name, not the typed one, so the next start shows the same
    // text.
    EXPECT_EQ(hh::testing::World().prefs().GetString(MainMenuHandler::kPlayerNameKey), shown);
    Restart();  // the next run
    ToMainMenu();
    tag = rt.Find(std::string(kMenu) + "NameTag/PlayerName")->GetComponent<hh::Text>();
    EXPECT_EQ(tag->text, shown);
    EXPECT_EQ(MainMenuHandler::Instance->userName, shown);
    // The name of this case stays in the store, so the next case also shows that a new name
    // replaces an old one.
    Restart();
  }
  // A name written into the store by hand shows cleaned as well.
  hh::testing::World().prefs().SetString(MainMenuHandler::kPlayerNameKey, "Eve\n\n");
  // This name never passed through the confirm button, so the cleaning has to happen on reading as
  // well.
  ToMainMenu();
  EXPECT_EQ(rt.Find(std::string(kMenu) + "NameTag/PlayerName")->GetComponent<hh::Text>()->text, "Eve");
}

TEST_F(FrontEndTest, ALongNameStaysOnOneLineInsideItsTagClearOfTheCaption) {
  ToMainMenu();
  Tap("NameButton");
  rt.RunFor(0.3);
  rt.Find("NameInput")->GetComponent<hh::InputField>()->Type("WWWWWWWWWWWWWWWWWWWW");  // cut to 16
  Tap("NameConfirmButton");
  rt.RunFor(0.6);
  auto* tag = rt.Find(std::string(kMenu) + "NameTag/PlayerName")->GetComponent<hh::Text>();
  // The label keeps all 16 letters; shortening to the tag's width happens only in the drawn text
  // below.
  EXPECT_EQ(tag->text, "WWWWWWWWWWWWWWWW");
  auto node = hh::testing::CurrentEngine().ui().NodeOf(tag->gameObject());
  auto caption = hh::testing::CurrentEngine().ui().NodeOf(*rt.Find(std::string(kMenu) + "NameTag/NameText"));
  ASSERT_TRUE(node && caption);
  // The style is taken at the scale the tag is painted with, so the measured sizes can be compared
  // with its rectangle.
  hh::TextStyle style = tag->StyleAt(node->paintScale);
  const std::string drawn = tag->Fitted(node->rect, node->paintScale, style);
  // The three bytes at the end are the UTF-8 form of the ellipsis character.
  EXPECT_TRUE(drawn.starts_with("WWWW") && drawn.ends_with("\xE2\x80\xA6")) << drawn;
  hh::Vec2 size = hh::Painter2D::MeasureText(drawn, style);
  EXPECT_LE(size.x, node->rect.w + 0.5f);
  // Drawn up from the bottom of its rectangle, one line high: it stays below the caption's text.
  EXPECT_LE(size.y, node->rect.h + 0.5f);
  auto* captionText = caption->object->GetComponent<hh::Text>();
  float captionBottom =
      caption->rect.y + hh::Painter2D::MeasureText(captionText->text, captionText->StyleAt(caption->paintScale)).y;
  // The name hangs from the bottom of its rectangle, so its top edge is the bottom minus the text
  // height. That edge must not rise above the caption's lower edge.
  EXPECT_GE(node->rect.y + node->rect.h - size.y, captionBottom);
}

TEST_F(FrontEndTest, SlidersSetTheVolumesAndTheOnOffButtonsSwitchAndRememberMusicAndEffects) {
  ToMainMenu();
  Tap("SettingsButton");
  SoundManager* sound = Singleton<SoundManager>::Instance(hh::testing::World());
  // Moving the slider must reach the sound manager by itself; no other call passes the volume on.
  MainMenuHandler::Instance->musicSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(sound->MusicVolumeSet(), 0.25f);
  Tap("MusicButton");
  Tap("EffectsButton");
  EXPECT_FALSE(sound->MusicEnabled());
  EXPECT_FALSE(sound->EffectsEnabled());
  // The general sound switch is separate and stays on when music and effects are both off.
  EXPECT_TRUE(sound->EnableSounds());
  EXPECT_TRUE(Active("Canvas/SettingPanel/Box/MusicButton/Off"));
  EXPECT_FALSE(Active("Canvas/SettingPanel/Box/MusicButton/On"));

  Restart();  // the next run
  ToMainMenu();
  // The restart replaced the engine, so the earlier pointer must not be used any more.
  sound = Singleton<SoundManager>::Instance(hh::testing::World());
  EXPECT_FALSE(sound->MusicEnabled());
  EXPECT_FALSE(sound->EffectsEnabled());
  EXPECT_FALSE(sound->BGAudioSource()->IsPlaying());  // the menu music did not start
  Tap("SettingsButton");
  EXPECT_TRUE(Active("Canvas/SettingPanel/Box/EffectsButton/Off"));
  Tap("MusicButton");
  EXPECT_TRUE(sound->MusicEnabled());
  EXPECT_TRUE(sound->BGAudioSource()->IsPlaying());  // the menu's piece comes back
  // The choice is stored as text, not as a number.
  EXPECT_EQ(hh::testing::World().prefs().GetString(SoundToggle::kMusicKey), "True");
}

TEST_F(FrontEndTest, BackKeyAndQuitButtonOpenTheConfirmationNoClosesItYesQuits) {
  ToMainMenu();
  PressBack();
  EXPECT_TRUE(Active("QuitPannel"));
  Tap("QuitNoButton");
  EXPECT_FALSE(Active("QuitPannel"));
  Tap("QuitButton");
  EXPECT_TRUE(Active("QuitPannel"));
  // Opening the confirmation alone must not ask for a quit.
  EXPECT_FALSE(rt.QuitRequested());
  Tap("QuitYesButton");
  // The tap itself runs frames, so the request may already have turned into the actual quitting;
  // either state counts.
  EXPECT_TRUE(rt.QuitRequested() || rt.Quitting());
}

TEST_F(FrontEndTest, PrivacyButtonOpensTheDesignerSetAddress) {
  // Set before the tap, so the address is recorded in the list that is read below.
  hh::UseHeadlessUrlOpener();
  ToMainMenu();
  // The list can hold addresses opened earlier, so the check is for one more entry, not for
  // exactly one.
  size_t before = hh::OpenedUrls().size();
  Tap("PrivacyButton");
  ASSERT_EQ(hh::OpenedUrls().size(), before + 1);
  EXPECT_EQ(hh::OpenedUrls().back(), MainMenuHandler::Instance->PrivacyPolicyLink);
}
