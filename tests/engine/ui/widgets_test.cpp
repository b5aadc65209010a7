/*
 * Drives a slider and a text field with injected pointers, text and keys, then checks how an image
 * clamps and paints its fill. The two fixtures build their widget under the canvas of the base
 * fixture and store the values its event reports in a vector, so a test can check the widget's
 * state and its notifications separately. Injected input is followed by a step of the runtime
 * before its effect is read. The fill tests need no runtime: they use an image and a painter
 * directly.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "tests/support/test_engine.h"

namespace hh::testing {
namespace {

class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A 600-unit track (400 pixels, x 440..840) with a fill and a handle.
    GameObject* track = Widget("MusicSlider", nullptr, {0, 0}, {600, 60});
    track->AddComponent<UiImage>();
    slider = track->AddComponent<Slider>();
    slider->fillRect = Widget("Fill", track, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    slider->fillRect->Stretch();
    slider->handleRect = Widget("Handle", track, {0, 0}, {40, 60})->GetComponent<RectTransform>();
    // The event argument is a variant, and std::get throws if the slider sends anything but a
    // float.
    slider->onValueChanged.AddListener([this](const EventArg& v) { seen.push_back(std::get<float>(v)); });
    rt.Step();
  }
  Slider* slider = nullptr;
  std::vector<float> seen;
};

TEST_F(SliderTest, DraggedToAValue) {
  // 100 pixels into the 400-pixel track that starts at x 440: 100 / 400 = 0.25. The move to x 740
  // then gives 300 / 400 = 0.75.
  Down({540, 360});
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
  Move({740, 350});  // only x counts
  Up({740, 350});
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.75f, 1e-4f);
  EXPECT_NEAR(slider->handleRect->anchorMin.x, 0.75f, 1e-4f);
  // One report for the press and one for the move; the release at the same point adds none.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen.back(), 0.75f, 1e-4f);
}

TEST_F(SliderTest, DragPastTheEndsStopsAtMinAndMax) {
  Down({640, 360});
  // The drag keeps hold of the slider after the pointer leaves the track and even the 1280-pixel
  // screen, and the value is clamped.
  Move({2000, 360});
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  Move({-50, 360});
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(SliderTest, RangeWholeNumbersAndSilentSet) {
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  Down({560, 360});  // 0.3 of the track
  EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
  // Drops the report of the press, so anything found below would come from the silent set.
  seen.clear();
  // 12 is above the maximum, so it is clamped to 10 even on the path that sends no event.
  slider->SetValueWithoutNotify(12);
  EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
  EXPECT_TRUE(seen.empty());
}

TEST_F(SliderTest, NotInteractableSliderKeepsItsValue) {
  slider->SetValueWithoutNotify(0.5f);
  slider->interactable = false;
  // On an interactable slider this press would give 0.25 and the move 0.9, so a value still at 0.5
  // shows that both were ignored.
  Down({540, 360});
  Move({800, 360});
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* box = Widget("NameInput", nullptr, {0, 0}, {600, 90});
    box->AddComponent<UiImage>();
    field = box->AddComponent<InputField>();
    field->textComponent = Widget("Text", box, {0, 0}, {580, 80})->AddComponent<Text>();
    field->placeholder = Widget("Placeholder", box, {0, 0}, {580, 80});
    field->onEndEdit.AddListener([this](const EventArg& v) { ended.push_back(std::get<std::string>(v)); });
    rt.Step();
  }
  InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesTypingEditsEnterEnds) {
  Tap(kCentre);
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(hh::testing::World().input().TextInputActive());
  // The last letter takes two bytes in UTF-8. The single backspace must remove both, or a stray
  // byte would stay in front of the "e" typed next.
  hh::testing::World().input().InjectText("Zoë");
  rt.Step();
  EXPECT_FALSE(field->placeholder->ActiveSelf());
  hh::testing::World().input().InjectKey(Key::Backspace, true);
  rt.Step();
  hh::testing::World().input().InjectKey(Key::Backspace, false);
  hh::testing::World().input().InjectText("e");
  // Queued in the same step as the text before it, so the text has to be applied before Enter ends
  // the edit and reports it.
  hh::testing::World().input().InjectKey(Key::Enter, true);
  rt.Step();
  EXPECT_EQ(field->GetText(), "Zoe");
  EXPECT_EQ(field->textComponent->text, "Zoe");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(hh::testing::World().input().TextInputActive());
  EXPECT_EQ(ended, std::vector<std::string>{"Zoe"});
}

TEST_F(InputFieldTest, TapElsewhereEndsTheEdit) {
  Tap(kCentre);
  hh::testing::World().input().InjectText("Ann");
  rt.Step();
  // Outside the field, which covers x 440 to 840 and y 330 to 390 in pixels.
  Tap({10, 10});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Ann"});
}

TEST_F(InputFieldTest, TypeReplacesAndLimitsTheText) {
  field->characterLimit = 4;
  // Works without a tap or focus: the text is replaced, cut from nine letters to four, and
  // reported as an ended edit at once.
  field->Type("Hushhouse");
  EXPECT_EQ(field->GetText(), "Hush");
  EXPECT_EQ(ended, std::vector<std::string>{"Hush"});
  field->Type("");
  EXPECT_TRUE(field->placeholder->ActiveSelf());
}

TEST(UiImageFill, AmountStaysWithinZeroAndOne) {
  UiImage image;
  image.SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
  image.SetFillAmount(-1);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
}

// A simple image is one quad whatever its amount, and a fill of 0 draws nothing. On this square a
// radial fill starts at the middle of the bottom edge and reaches the first corner after 45
// degrees: 0.1 is 36 degrees, one part; 0.25 is 90 degrees, two parts; a full turn has two halves
// of the bottom edge and three whole edges, five parts.
TEST(UiImageFill, QuadsDrawnForEachKindOfFill) {
  struct Case {
    ImageType type;
    FillMethod method;
    float amount;
    size_t quads;
  };
  // Radial fills from the bottom: each part ends on one edge of the rectangle.
  const Case cases[] = {
      {ImageType::Simple, FillMethod::Radial360, 0.3f, 1},  {ImageType::Filled, FillMethod::Horizontal, 0.5f, 1},
      {ImageType::Filled, FillMethod::Vertical, 0.0f, 0},   {ImageType::Filled, FillMethod::Radial360, 0.1f, 1},
      {ImageType::Filled, FillMethod::Radial360, 0.25f, 2}, {ImageType::Filled, FillMethod::Radial360, 1.0f, 5},
  };
  for (const Case& c : cases) {
    UiImage image;
    image.type = c.type;
    image.fillMethod = c.method;
    image.SetFillAmount(c.amount);
    Painter2D painter;
    image.Paint(painter, {0, 0, 100, 100}, 1);
    EXPECT_EQ(painter.QueuedQuads(), c.quads) << static_cast<int>(c.method) << " " << c.amount;
  }
}

}  // namespace
}  // namespace hh::testing
