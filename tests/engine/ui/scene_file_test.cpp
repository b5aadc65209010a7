// A UI described in a scene file: widgets, references by path and event lists bound by name.
#include "engine/scene/registry.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/ui/ui_fixture.h"

#include <filesystem>
#include <fstream>

namespace hh::testing {
namespace {

// Records what the scene's event lists call. The volume starts at -1, outside the 0 to 1 that the
// slider gives here, so a Volume call that never came cannot pass for a reported value.
class ClickCounter : public Component {
 public:
  // Empty because the scene gives this component a type and no fields.
  template <class V>
  void Fields(V&) {}
  void Count() { ++clicks; }
  void Volume(float v) { volume = v; }
  int clicks = 0;
  float volume = -1;
};

}  // namespace
}  // namespace hh::testing

// Runs as a static initializer, so the component and both operations are registered under the
// names the JSON uses before a test loads it. The bool exists just to make the lambda run.
[[maybe_unused]] static const bool kClickCounterRegistered = [] {
  HH_COMPONENT(hh::testing::ClickCounter);
  HH_OPERATION(hh::testing::ClickCounter, Count);
  HH_OPERATION(hh::testing::ClickCounter, Volume);
  return true;
}();

namespace hh::testing {
namespace {

TEST_F(UiTest, SceneFileBindsWidgetsAndTheirEventLists) {
  // Object and component layout as the scene loader reads it: see engine/scene/scene_document.h.
  const char* json = R"({
    "objects": [
      {"name": "Handler", "components": [{"type": "ClickCounter"}]},
      {"name": "Menu", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1920, 1080]}}],
       "children": [
        {"name": "PlayButton", "position": [0, 0, 0],
         "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [300, 150]}},
          {"type": "Image", "fields": {"color": [1, 0.6, 0.2, 1], "type": "Sliced"}},
          {"type": "Button", "fields": {"virtualButton": "Play",
            "onClick": [{"target": "Handler", "component": "ClickCounter", "operation": "Count"}]}}]},
        {"name": "MusicSlider", "position": [0, -300, 0],
         "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [600, 60]}},
          {"type": "Image"},
          {"type": "Slider", "fields": {"value": 0.5, "fillRect": "Menu/MusicSlider/Fill",
            "onValueChanged": [{"target": "Handler", "component": "ClickCounter", "operation": "Volume"}]}}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}]}
    ]
  })";
  // The process id keeps test processes running side by side from overwriting each other's file.
  const auto path = std::filesystem::temp_directory_path() / ("hh_ui_scene_" + std::to_string(::getpid()) + ".json");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(path) << json;
  rt.Scenes().Register("Menu", FileSceneBuilder(path.string()));
  rt.LoadSceneNow("Menu");
  // Removed ahead of the first assertion, so a failed one leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(rt.Scenes().CurrentName(), "Menu");
  rt.Step();

  auto* counter = rt.FindObjectOfType<ClickCounter>();
  ASSERT_TRUE(counter);
  auto* slider = rt.FindObjectOfType<Slider>();
  ASSERT_TRUE(slider && slider->fillRect);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);

  Tap(kCentre);
  EXPECT_EQ(counter->clicks, 1);
  // The 600-unit slider is 400 pixels wide, x 440 to 840, so x 740 is 300 / 400 = 0.75. At y 560
  // the tap is clear of the button, which ends at y 410.
  Tap({640 + 100, 360 + 200});  // 3/4 along the slider, 300 units below the centre
  EXPECT_NEAR(counter->volume, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace hh::testing
