/*
 * Tests the privacy choice and the play controls through the same taps and pointers a player would
 * use. The ad tests tap through the panels, then search the recorded events for the personalised
 * flag the requests carried. The hold tests put a button made in code into a running level and
 * watch its fill and the win panel. The last test feeds two pointers at once and reads the stick,
 * the position and the yaw.
 */
#include "engine/input/first_person_player.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_service.h"
#include "game/comfort/ComfortSettings.h"
#include "game/frontend/PrivacyOptions.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/LongButtonClick.h"
#include "sdk/ads/primary_network.h"
#include "tests/game/comfort/comfort_fixture.h"
#include "tests/support/test_engine.h"

namespace {

using Json = nlohmann::ordered_json;

TEST_F(ComfortTest, EveryAdRequestIsNonPersonalisedUntilThePlayerOptsIn) {
  ToMainMenu();  // the first loading scene's ad loads and the menu's banner
  // Makes sure ads were requested at all; without any, the next check would pass for no reason.
  ASSERT_FALSE(Events({{"type", "ad"}, {"call", "load"}}).empty());
  EXPECT_TRUE(Events({{"type", "ad"}, {"personalised", true}}).empty());
  EXPECT_TRUE(Active("PrivacyNotice"));  // the first start's notice, over nothing that blocks
  Tap("NoticeOkButton");
  EXPECT_FALSE(Active("PrivacyNotice"));
  EXPECT_FALSE(ComfortSettings::Current().personalisedAds);

  Tap("SettingsButton");
  Tap("PrivacyOptionsButton");
  Tap("AllowAdsButton");
  events.clear();
  sdk::primary::TestInterstitialAd::Create("unit")->LoadAd(sdk::primary::AdRequestBuilder().Build());
  EXPECT_FALSE(Events({{"type", "ad"}, {"call", "load"}, {"personalised", true}}).empty());

  Restart();  // the choice is kept, and the notice does not come back
  ToMainMenu();
  EXPECT_FALSE(Active("PrivacyNotice"));
  // Restart cleared the list, so these events all come from the new start, and none of them may
  // have gone back to the default.
  EXPECT_TRUE(Events({{"type", "ad"}, {"personalised", false}}).empty());
  Tap("SettingsButton");
  Tap("PrivacyOptionsButton");
  Tap("RefuseAdsButton");
  events.clear();
  sdk::primary::TestInterstitialAd::Create("unit")->LoadAd(sdk::primary::AdRequestBuilder().Build());
  EXPECT_FALSE(Events({{"type", "ad"}, {"call", "load"}, {"personalised", false}}).empty());
}

// Runs the arena with an added hold button that needs 2 seconds. SetUp links the fill image before
// the button's first frame, and the tests judge success by the level-complete panel.
class TapInsteadOfHold : public ComfortTest {
 protected:
  void SetUp() override {
    ComfortTest::SetUp();
    ToPlay();
    hh::GameObject* o = rt.CreateObject("HoldButton");
    button = o->AddComponent<LongButtonClick>();
    fill = o->AddComponent<hh::UiImage>();
    SetFill();
    button->requiredHoldTime = 2.0f;
    rt.Step(kFrame);
  }
  void SetFill() {
    // The image slot is reached by its field name through the button's field visitor. The visitor
    // is called with slots of several types, so the type test must be made at compile time:
    // assigning the image to another type of slot would not compile.
    auto visit = [this](std::string_view name, auto& slot) {
      if constexpr (std::is_same_v<std::decay_t<decltype(slot)>, hh::Ref<hh::UiImage>>)
        if (name == "fillImage") slot = fill;
    };
    button->Fields(visit);
  }
  // Press and release are one frame apart, with no frame after the release, so a caller sees the
  // state the release itself left.
  void TapIt() {
    button->OnPointerDown();
    rt.Step(kFrame);
    button->OnPointerUp();
  }
  bool Won() { return UIManager::Instance->LevelCompletePannel->ActiveSelf(); }
  LongButtonClick* button = nullptr;
  hh::UiImage* fill = nullptr;
};

TEST_F(TapInsteadOfHold, ATapStartsTheFillAndItsEndOrASecondTapCompletesTheHold) {
  ComfortSettings::Current().tapInsteadOfHold = true;
  ComfortSettings::Current().Apply();
  TapIt();
  rt.RunFor(1);
  // One second of a 2 second hold fills half; the tolerance of 0.05 is a tenth of a second, or six
  // frames.
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.05f);  // the fill runs on after the finger lifts
  TapIt();
  EXPECT_EQ(fill->FillAmount(), 1.0f);
  EXPECT_TRUE(RunUntil([&] { return Won(); }, 1.5));

  // Called by hand as a pair, because SetUp adds an event listener that TearDown removes, and the
  // framework still runs TearDown at the end. The settings are back to their defaults afterwards,
  // so the option is switched on again, and button and fill point to the new level's objects.
  TearDown();  // a fresh level
  SetUp();
  ComfortSettings::Current().tapInsteadOfHold = true;
  ComfortSettings::Current().Apply();
  TapIt();
  EXPECT_TRUE(RunUntil([&] { return Won(); }, 3.5));  // the fill's end completes it too
}

TEST_F(TapInsteadOfHold, WithTheSettingOffATapDoesNothingAndTheHoldStillWorks) {
  TapIt();
  // Longer than the 2 second hold, so a fill that wrongly ran on after the tap would have
  // completed by now.
  rt.RunFor(3);
  EXPECT_EQ(fill->FillAmount(), 0.0f);
  EXPECT_FALSE(Won());
  // No release follows: the finger stays down until the level is won.
  button->OnPointerDown();
  EXPECT_TRUE(RunUntil([&] { return Won(); }, 3.5));
}

TEST_F(ComfortTest, TwoFingersWalkAndLookAtOnce) {
  ToPlay();
  hh::GameObject* player = GamePlayHandler::instance->Player.Get();
  auto* look = player->GetComponent<hh::FirstPersonPlayer>();
  const hh::Vec3 from = player->transform().Position();
  const float yaw = look->Yaw();
  hh::Rect left = *hh::testing::CurrentEngine().ui().ScreenRect(*rt.Find("MoveArea"));
  hh::Rect right = *hh::testing::CurrentEngine().ui().ScreenRect(*rt.Find("LookArea"));
  hh::Vec2 thumb{left.x + left.w * 0.3f, left.y + left.h * 0.6f};
  hh::Vec2 finger{right.x + right.w * 0.5f, right.y + right.h * 0.5f};
  hh::testing::World().input().InjectPointer(1, hh::PointerPhase::Down, thumb);
  hh::testing::World().input().InjectPointer(2, hh::PointerPhase::Down, finger);
  rt.Step(kFrame);
  // The thumb is held 200 above where it went down, which keeps the stick pushed, while the other
  // finger moves 4 further right each frame, 120 in all. The pointer ids 1 and 2 keep the two
  // gestures apart.
  for (int i = 1; i <= 30; ++i) {
    hh::testing::World().input().InjectPointer(1, hh::PointerPhase::Move, thumb + hh::Vec2(0, -200));  // push forward
    hh::testing::World().input().InjectPointer(2, hh::PointerPhase::Move, finger + hh::Vec2(4.0f * i, 0));  // drag right
    rt.Step(kFrame);
    EXPECT_GT(hh::testing::World().input().MoveAxis().y, 0.5f) << "frame " << i;
  }
  EXPECT_GT(glm::length(player->transform().Position() - from), 0.5f);
  EXPECT_GT(look->Yaw() - yaw, 5.0f);  // turned right while walking
  hh::testing::World().input().InjectPointer(1, hh::PointerPhase::Up, thumb);
  hh::testing::World().input().InjectPointer(2, hh::PointerPhase::Up, finger);
  rt.Step(kFrame);
  // Lifting the thumb has to bring the stick back to exactly zero, or the player would walk on
  // alone.
  EXPECT_EQ(hh::testing::World().input().MoveAxis(), hh::Vec2(0, 0));
}

}  // namespace
