/*
 * Follows the comfort settings from the settings panel into the store, through a restart, and out
 * to what they change in play. Some tests tap the panel or write the store and then restart;
 * others change ComfortSettings::Current() directly to look at the effect alone. That object is
 * shared by the whole process, and the fixture loads it afresh around each test. Expected sizes
 * are worked out from default-constructed components or from a first run at the designed size, not
 * written down as fixed numbers.
 */
#include "engine/input/first_person_player.h"
#include "engine/platform/prefs.h"
#include "engine/render/light.h"
#include "engine/render/painter2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "game/comfort/ComfortSettings.h"
#include "game/comfort/PlayerComfort.h"
#include "game/comfort/Vibrator.h"
#include "game/frontend/SettingsPanel.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/mechanics/EnemyScript.h"
#include "game/mechanics/LongButtonClick.h"
#include "tests/game/comfort/comfort_fixture.h"
#include "tests/support/test_engine.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// One row of the settings test: the control to tap, and what a single tap from the default must
// leave in the store and in the settings read back.
struct Case {
  const char* control;  // tapped in the settings panel, on its page
  int page;
  const char* key;
  const char* stored;   // the stored value's text
  std::function<bool(const ComfortSettings&)> applied;
};

TEST_F(ComfortTest, EachSettingIsStoredUnderItsKeyAndComesBackAfterARestart) {
  // The expected values are one tap away from the defaults, such as a control size that goes from
  // Medium to Large or a frame cap that goes from 60 to 30. Two of the rows also read a static
  // value, which shows that the setting was applied as well as loaded.
  const std::vector<Case> cases = {
      {"InvertLookButton", SettingsPanel::kControls, ComfortSettings::kInvertLookKey, "True",
       [](auto& s) { return s.invertLook; }},
      {"TapInsteadOfHoldButton", SettingsPanel::kControls, ComfortSettings::kTapInsteadOfHoldKey, "True",
       [](auto& s) { return s.tapInsteadOfHold && LongButtonClick::TapInsteadOfHold; }},
      {"ControlSizeButton", SettingsPanel::kControls, ComfortSettings::kControlSizeKey, "Large",
       [](auto& s) { return s.controlSize == ControlSize::Large; }},
      {"VibrationButton", SettingsPanel::kSound, ComfortSettings::kVibrationKey, "False",
       [](auto& s) { return !s.vibration; }},
      {"TextSizeButton", SettingsPanel::kDisplay, ComfortSettings::kTextSizeKey, "Large",
       [](auto& s) { return s.textSize == TextSize::Large; }},
      {"FrameCapButton", SettingsPanel::kDisplay, ComfortSettings::kFrameCapKey, "30",
       [](auto& s) { return ComfortSettings::FrameCap() == 30 && s.frameCap == 30; }},
      {"GraphicsButton", SettingsPanel::kDisplay, ComfortSettings::kGraphicsKey, "Low",
       [](auto& s) { return s.graphics == GraphicsQuality::Low; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ToMainMenu();
    Tap("SettingsButton");
    // The page is opened directly instead of through its tab; the frame after it lets the page
    // appear before the tap looks for the control.
    rt.FindObjectOfType<SettingsPanel>()->ShowPage(c.page);
    rt.Step(kFrame);
    Tap(c.control);
    Restart();
    hh::Prefs stored(DataDir());
    // The frame cap is stored as an integer and the other rows as strings, so it is turned into
    // text to fit the same column.
    const bool isInt = std::string(c.key) == ComfortSettings::kFrameCapKey;
    EXPECT_EQ(isInt ? std::to_string(stored.GetInt(c.key)) : stored.GetString(c.key), c.stored);
    EXPECT_TRUE(c.applied(ComfortSettings::Current()));
    // The next row must start from the defaults again, or its effects would mix with those of the
    // setting just changed.
    hh::testing::World().prefs().DeleteAll();
    hh::testing::World().prefs().Flush();
    Restart();
  }
}

TEST_F(ComfortTest, SlidersStoreLookSensitivityAndControlOpacityInPercent) {
  ToMainMenu();
  Tap("SettingsButton");
  auto* panel = rt.FindObjectOfType<SettingsPanel>();
  panel->ShowPage(SettingsPanel::kControls);
  // No frame runs between moving the sliders and the restart, so the change itself has to reach
  // the store in time for Restart to write it out.
  panel->lookSlider->SetValue(150);
  panel->ShowPage(SettingsPanel::kDisplay);
  panel->opacitySlider->SetValue(40);
  Restart();
  EXPECT_EQ(ComfortSettings::Current().lookSensitivity, 150);
  EXPECT_EQ(ComfortSettings::Current().controlOpacity, 40);
  ToMainMenu();
  Tap("SettingsButton");
  EXPECT_EQ(rt.FindObjectOfType<SettingsPanel>()->lookSlider->Value(), 150.0f);  // shown when it opens
}

TEST_F(ComfortTest, StoredValuesOutOfRangeOrUnknownFallBackSafely) {
  hh::Prefs& prefs = hh::testing::World().prefs();
  // A number outside its range goes to the nearest limit: 5000 to the highest sensitivity, -3 to
  // the lowest opacity. A value that is not one of the choices, such as 144 frames or the size
  // Huge, gives the default instead.
  prefs.SetInt(ComfortSettings::kLookSensitivityKey, 5000);
  prefs.SetInt(ComfortSettings::kControlOpacityKey, -3);
  prefs.SetInt(ComfortSettings::kFrameCapKey, 144);
  prefs.SetString(ComfortSettings::kControlSizeKey, "Huge");
  prefs.SetString(ComfortSettings::kInvertLookKey, "maybe");
  ComfortSettings s = ComfortSettings::Load(prefs);
  EXPECT_EQ(s.lookSensitivity, ComfortSettings::kMaxSensitivity);
  EXPECT_EQ(s.controlOpacity, ComfortSettings::kMinOpacity);
  EXPECT_EQ(s.frameCap, 60);
  EXPECT_EQ(s.controlSize, ControlSize::Medium);
  EXPECT_FALSE(s.invertLook);
}

TEST_F(ComfortTest, TheSettingsReachThePlayerTheStickLightsAndParticlesOfTheNextLevel) {
  // Changed in memory without a call to Apply: the settings attached by the fixture must reach the
  // objects when the new level starts.
  ComfortSettings& s = ComfortSettings::Current();
  s.lookSensitivity = 200;
  s.invertLook = true;
  s.controlSize = ControlSize::Large;
  s.controlOpacity = 50;
  s.graphics = GraphicsQuality::Low;
  ToMainMenu();
  rt.LoadSceneNow("Empty");  // a stand-in level made in code, seen starting by the settings
  rt.Scenes().Register("Level", [](hh::Scene& scene) {
    scene.CreateObject("Player")->AddComponent<hh::FirstPersonPlayer>();
    // The brightest lamp is neither first nor last, so keeping lamps by their order of creation
    // would not pass for choosing by intensity in a test of which ones stay lit.
    for (float intensity : {1.0f, 3.0f, 2.0f}) {
      auto* lamp = scene.CreateObject("Lamp")->AddComponent<hh::Light>();
      lamp->type = hh::LightType::Point;
      lamp->intensity = intensity;
    }
    scene.CreateObject("Sun")->AddComponent<hh::Light>();
    scene.CreateObject("Smoke")->AddComponent<hh::ParticleEmitter>()->rate = 20;
    hh::GameObject* stick = scene.CreateObject("Stick");
    auto* joystick = stick->AddComponent<hh::Joystick>();
    hh::GameObject* base = scene.CreateObject("Base", stick);
    joystick->base = base->AddComponent<hh::RectTransform>();
    joystick->base->sizeDelta = {200, 200};
    base->AddComponent<hh::UiImage>()->color = {1, 1, 1, 0.8f};
    return true;
  });
  rt.Scenes().LoadScene("Level");
  rt.Step(kFrame);
  auto* player = rt.FindObjectOfType<hh::FirstPersonPlayer>();
  // A default-constructed player gives the designed sensitivity, and 200 percent doubles it.
  EXPECT_FLOAT_EQ(player->lookSensitivity, hh::FirstPersonPlayer().lookSensitivity * 2);
  EXPECT_TRUE(player->invertPitch);
  auto* stick = rt.FindObjectOfType<hh::Joystick>();
  EXPECT_FLOAT_EQ(stick->radius, hh::Joystick().radius * 1.25f);
  // The base grows with the radius: 200 times 1.25 is 250. The opacity setting multiplies the
  // image's own alpha instead of replacing it, so 0.8 at 50 percent becomes 0.4.
  EXPECT_FLOAT_EQ(stick->base->sizeDelta.x, 250);
  EXPECT_FLOAT_EQ(stick->base->gameObject().GetComponent<hh::UiImage>()->color.a, 0.4f);
  int lit = 0;
  for (auto* light : rt.FindObjectsOfType<hh::Light>()) lit += light->Enabled();
  EXPECT_EQ(lit, 1 + PlayerComfort::kLowQualityLamps);  // the sun and the two brightest lamps
  // Low graphics halves the emission rate, from 20 to 10.
  EXPECT_FLOAT_EQ(rt.FindObjectOfType<hh::ParticleEmitter>()->rate, 10);
  EXPECT_FLOAT_EQ(hh::testing::CurrentEngine().render().RenderScale(), PlayerComfort::kLowQualityRenderScale);
  EXPECT_EQ(hh::testing::CurrentEngine().render().GetShadowQuality(), hh::ShadowQuality::Low);
}

TEST_F(ComfortTest, EachControlSizeScalesEveryPlayControlAndIsKeptAcrossARestart) {
  struct Size {
    const char* stored;
    float scale;
  };
  // Medium first: the designed controls, which the other sizes are measured against.
  const std::vector<Size> sizes = {{"Medium", 1.0f}, {"Small", 0.8f}, {"Large", 1.25f}};
  float designedRadius = 0;
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.stored);
    // Written to the store instead of the settings object, so that the size has to come through
    // the restart's reading of the file.
    hh::testing::World().prefs().SetString(ComfortSettings::kControlSizeKey, size.stored);
    Restart();
    ToPlay();
    std::vector<hh::GameObject*> controls;
    // Only buttons directly under the play controls count, which leaves out those of the panels.
    // The hold buttons are another type and are added after this.
    for (hh::Button* b : rt.FindObjectsOfType<hh::Button>(true))
      if (b->transform().Parent() == &GamePlayHandler::instance->PlayerControlsUI->transform())
        controls.push_back(&b->gameObject());
    for (LongButtonClick* hold : rt.FindObjectsOfType<LongButtonClick>(true)) controls.push_back(&hold->gameObject());
    ASSERT_GE(controls.size(), 8u);  // five actions, pause, help, hold
    for (hh::GameObject* control : controls) {
      SCOPED_TRACE(control->Name());
      const hh::Vec2 designed = control->GetComponent<hh::RectTransform>()->sizeDelta;  // the scale sizes it
      const float side = std::min(designed.x, designed.y);
      // The size's scale applies unless it would make the control's shorter side less than
      // kMinControl. Then the scale is kMinControl / side, which brings that side to exactly
      // kMinControl, so a small control may shrink by less than 0.8 or even grow.
      EXPECT_FLOAT_EQ(control->transform().localScale.x, std::max(size.scale, PlayerComfort::kMinControl / side));
    }
    auto* stick = rt.FindObjectOfType<hh::Joystick>(true);
    // Taken from the Medium run, which comes first; the other two runs compare with it, so the
    // order of the sizes matters. The stick's radius has no minimum, unlike the buttons.
    if (size.scale == 1) designedRadius = stick->radius;
    EXPECT_FLOAT_EQ(stick->radius, designedRadius * size.scale);
  }
}

TEST_F(ComfortTest, VibrationRunsTheMotorOnlyWhileTheSettingIsOn) {
  int pulses = 0;
  // The motor counts the call and reports success, and Pulse is expected to pass that result on.
  // The count still being 1 at the end shows that the second pulse never reached the motor.
  Vibrator::SetMotor([&](int) { return ++pulses > 0; });
  EXPECT_TRUE(Vibrator::Pulse(Vibrator::kCaughtMilliseconds));
  ComfortSettings::Current().vibration = false;
  EXPECT_FALSE(Vibrator::Pulse(Vibrator::kCaughtMilliseconds));
  EXPECT_EQ(pulses, 1);
}

// The size each label of the screen is drawn at, in reference units, by label.
std::map<hh::Text*, float> DrawnSizes() {
  std::map<hh::Text*, float> drawn;
  for (const auto& node : hh::testing::World().ui().Layout()) {
    auto* text = node.object->GetComponent<hh::Text>();
    if (!text || text->text.empty()) continue;
    hh::TextStyle style = text->StyleAt(node.paintScale);
    // Called for what it does to the style: it fits the size to the box, and that size is read
    // next. Dividing by the paint scale gives reference units again, so 48 at a scale of 2 counts
    // as 24.
    text->Fitted(node.rect, node.paintScale, style);
    drawn[text] = style.size / node.paintScale;
  }
  return drawn;
}

TEST_F(ComfortTest, LargerTextGrowsTheMenuLabelsButKeepsEachInsideItsBox) {
  ToMainMenu();
  Tap("SettingsButton");
  std::map<hh::Text*, float> designed;
  for (auto* t : rt.FindObjectsOfType<hh::Text>(true)) designed[t] = t->fontSize;
  // Measured before the text size changes and on the same open panel, because the loop below looks
  // up every label it meets here and a label missing from the map would throw.
  const std::map<hh::Text*, float> normal = DrawnSizes();
  ComfortSettings::Current().textSize = TextSize::Large;
  rt.Step(kFrame);
  int grown = 0;
  for (const auto& node : hh::testing::CurrentEngine().ui().Layout()) {
    auto* text = node.object->GetComponent<hh::Text>();
    if (!text || text->text.empty()) continue;
    SCOPED_TRACE(node.object->Name() + ": " + text->text);
    EXPECT_EQ(text->fontSize, designed[text]);  // the scene's value stays; only the drawing grows
    hh::TextStyle style = text->StyleAt(node.paintScale);
    const std::string shown = text->Fitted(node.rect, node.paintScale, style);
    const float size = style.size / node.paintScale;
    // A label may stay as it was when its box has no room, but it must not get smaller; the small
    // margin allows for rounding.
    EXPECT_GE(size + 1e-3f, normal.at(text));
    // Labels that end up above their designed size count as grown. They may not exceed the
    // setting's scale, and their text, measured at the box's width if it wraps, must still fit
    // with one unit to spare for rounding.
    if (size > designed[text] + 1e-3f) {
      ++grown;
      EXPECT_LE(size, designed[text] * ComfortSettings::Current().TextScale() + 1e-3f);
      hh::Vec2 measured = hh::Painter2D::MeasureText(shown, style, text->wrap ? node.rect.w : 0);
      EXPECT_LE(measured.x, node.rect.w + 1);
      EXPECT_LE(measured.y, node.rect.h + 1);
    }
  }
  // Without this, the test would pass even if the setting had no effect at all.
  EXPECT_GT(grown, 10);
  ComfortSettings::Current().textSize = TextSize::Normal;
  rt.Step(kFrame);
  // The comparison covers the set of labels as well as their sizes, so going back to Normal must
  // leave nothing changed.
  EXPECT_EQ(DrawnSizes(), normal);
}

TEST_F(ComfortTest, TheCatchRunsTheMotorOnce) {
  // Keeps the lengths instead of a count, so that one comparison checks both the number of pulses
  // and how long the pulse was.
  std::vector<int> pulses;
  Vibrator::SetMotor([&](int milliseconds) {
    pulses.push_back(milliseconds);
    return true;
  });
  ToPlay();
  GamePlayHandler& level = *GamePlayHandler::instance;
  const hh::Vec3 keeper = level.Enemy->transform().Position();
  // Puts the player half a unit beside the enemy, keeping the player's own height, so that the
  // catch follows without a chase.
  level.Player->transform().SetPosition({keeper.x + 0.5f, level.Player->transform().Position().y, keeper.z});
  ASSERT_TRUE(RunUntil([] { return EnemyScript::Instance && EnemyScript::Instance->PlayerCaptured; }, 1));
  // Time enough for a repeated pulse to show if the motor were run again while the player stays
  // caught.
  rt.RunFor(3);
  EXPECT_EQ(pulses, std::vector<int>{Vibrator::kCaughtMilliseconds});
}

}  // namespace
