/*
 * Checks which widget a finger reaches and what it does there: clicks, holds, virtual buttons and
 * tints. The helpers send pointer events in screen pixels, and buttons count their clicks in local
 * variables of the test, which are compared after the taps. Where widgets overlap, the topmost one
 * that blocks pointers takes the event, by canvas sort order first and then by sibling order.
 */
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/test_engine.h"

namespace hh::testing {
namespace {

TEST_F(UiTest, ButtonTakesATapAtItsCentreAndNotOneBesideIt) {
  int clicks = 0;
  MakeButton("Play", {0, 0}, {300, 150}, &clicks);  // pixels 540..740 x 310..410
  struct Case {
    Vec2 at;
    int clicks;
  };
  // Two taps land inside, the second near a corner; the others miss by 5 pixels, left of the edge
  // at 540 and below the edge at 410.
  for (Case c : {Case{kCentre, 1}, Case{{545, 315}, 1}, Case{{535, 360}, 0}, Case{{640, 415}, 0}}) {
    clicks = 0;
    Tap(c.at);
    EXPECT_EQ(clicks, c.clicks) << "tap at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameButton) {
  int clicks = 0;
  MakeButton("Play", {0, 0}, {300, 150}, &clicks);
  // Pressed on the button and released off it, then the other way round; neither is a click.
  Down(kCentre);
  Move({100, 100});
  Up({100, 100});
  EXPECT_EQ(clicks, 0);
  Down({100, 100});
  Move(kCentre);
  Up(kCentre);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, HiddenOrNonInteractableButtonIgnoresTaps) {
  struct Case {
    const char* what;
    void (*spoil)(Button&);
  };
  const Case cases[] = {
      {"hidden", [](Button& b) { b.gameObject().SetActive(false); }},
      {"not interactable", [](Button& b) { b.interactable = false; }},
      {"disabled", [](Button& b) { b.SetEnabled(false); }},
      {"parent hidden", [](Button& b) { b.transform().Parent()->gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    // Each case needs an unspoilt world, and GoogleTest calls SetUp once per test, so it is called
    // again by hand to rebuild the canvas.
    hh::testing::RenewEngine();
    SetUp();
    int clicks = 0;
    GameObject* panel = Widget("Panel", nullptr, {0, 0}, {800, 800});
    Button* button = MakeButton("Play", {0, 0}, {300, 150}, &clicks);
    // The panel is centred, so the button stays under the tap with its local values kept, and the
    // last case hides the panel, not the canvas.
    button->transform().SetParent(&panel->transform(), false);
    c.spoil(*button);
    Tap(kCentre);
    EXPECT_EQ(clicks, 0) << c.what;
  }
}

TEST_F(UiTest, NonInteractableButtonOnTopStillShieldsTheOneBeneath) {
  int below = 0, above = 0;
  MakeButton("Below", {0, 0}, {300, 150}, &below);
  MakeButton("Above", {0, 0}, {300, 150}, &above)->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(below + above, 0);
}

TEST_F(UiTest, LaterSiblingIsOnTopUntilTheOrderChanges) {
  int first = 0, second = 0;
  Button* a = MakeButton("First", {0, 0}, {300, 150}, &first);
  MakeButton("Second", {0, 0}, {300, 150}, &second);
  Tap(kCentre);
  EXPECT_EQ(second, 1);
  a->transform().SetAsLastSibling();
  Tap(kCentre);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(UiTest, HigherSortOrderCanvasIsOnTop) {
  int first = 0, later = 0;
  MakeButton("First", {0, 0}, {300, 150}, &first);
  // The other canvas is made later, yet the order of 10 must outrank that.
  canvas->GetComponent<Canvas>()->sortOrder = 10;
  GameObject* below = rt.CreateObject("Below");
  below->AddComponent<Canvas>();
  MakeButton("Later", {0, 0}, {300, 150}, &later)->transform().SetParent(&below->transform(), false);
  Tap(kCentre);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(later, 0);
}

TEST_F(UiTest, ButtonWithVirtualNameIsDownForOneFrame) {
  int clicks = 0;
  MakeButton("PhotoButton", {0, 0}, {300, 150}, &clicks)->virtualButton = "Photo";
  Down(kCentre);
  EXPECT_TRUE(hh::testing::World().input().GetButtonDown("Photo"));
  // The press counts as new for one frame; after this step the button is held but no longer just
  // pressed.
  rt.Step();
  EXPECT_FALSE(hh::testing::World().input().GetButtonDown("Photo"));
  EXPECT_TRUE(hh::testing::World().input().GetButton("Photo"));
  Up(kCentre);
  EXPECT_FALSE(hh::testing::World().input().GetButton("Photo"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressedLookTintsTheButtonWhileHeld) {
  int clicks = 0;
  Button* b = MakeButton("Play", {0, 0}, {300, 150}, &clicks);
  auto* image = b->gameObject().GetComponent<UiImage>();
  Down(kCentre);
  EXPECT_EQ(image->Tint(), b->pressedColor);
  Up(kCentre);
  EXPECT_EQ(image->Tint(), b->normalColor);
  b->interactable = false;
  // No pointer event follows the change, so a step lets the button apply its disabled tint.
  rt.Step();
  EXPECT_EQ(image->Tint(), b->disabledColor);
}

TEST_F(UiTest, PointerHandlerReportsDownAndUpOfItsFinger) {
  GameObject* hold = Widget("HoldButton", nullptr, {0, 0}, {300, 300});
  auto* handler = hold->AddComponent<PointerHandler>();
  std::vector<std::string> seen;
  handler->onDown.AddListener([&seen] { seen.push_back("down"); });
  handler->onUp.AddListener([&seen] { seen.push_back("up"); });
  Down(kCentre, 3);
  EXPECT_TRUE(handler->IsHeld());
  Move({10, 10}, 3);
  Up({10, 10}, 3);  // lifting anywhere ends the hold
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
  EXPECT_FALSE(handler->IsHeld());
}

TEST_F(UiTest, PlainPictureTakesNoTapsButBlocksWhatIsBeneath) {
  int clicks = 0;
  MakeButton("Play", {0, 0}, {300, 150}, &clicks);
  GameObject* cover = Widget("Cover", nullptr, {0, 0}, {400, 400});
  cover->AddComponent<UiImage>();
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  // The cover spans the whole button, so taps can reach it only once the cover is no raycast
  // target.
  cover->GetComponent<UiImage>()->raycastTarget = false;
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hh::testing
