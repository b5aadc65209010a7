// Every front-end screen and panel walked with taps alone at three screen shapes: a tall phone, a
// small phone and a 4:3 tablet. A tap goes through the ad overlay first, so a control that sits under
// a banner the screen shows does not react and its expected event is missing.
#include "tests/e2e/game_run.h"

#include "app/hushhouse/script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using e2e::Json;

namespace {

struct Screen {
  const char* name;
  const char* size;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name << " " << s.size; }

// One script step and, when the step makes the game write something, the event that shows it.
// A step without one is proven by the next step: a control of a panel that did not open is not
// active, and tapping it ends the run with status 1.
struct Step {
  Json script;
  Json expect;
};

Json Tap(const char* control, double wait = 0.3) { return {{"wait", wait}, {"tap", control}}; }
Json Until(const char* scene) { return {{"until", {{"type", "scene"}, {"name", scene}}}, {"timeout", 15}}; }
Json Prefs(const char* key, const char* value) { return {{"type", "prefs"}, {"key", key}, {"value", value}}; }
Json BigBanner(const char* call) { return {{"type", "ad"}, {"call", call}, {"format", "bigbanner"}}; }
Json Scene(const char* name) { return {{"type", "scene"}, {"name", name}}; }
const Json kInterstitialClosed = {{"type", "ad"}, {"event", "closed"}, {"format", "interstitial"}};

std::vector<Step> FrontEndWalk() {
  return {
      {Until("MainMenu"), nullptr},
      {Tap("NoticeOkButton", 0.5), Prefs("privacy_notice_shown", "True")},
      {Tap("SettingsButton"), BigBanner("show")},
      {Tap("MusicSlider"), nullptr},
      {Tap("EffectsSlider"), nullptr},
      {Tap("VibrationButton"), Prefs("vibration", "False")},
      {Tap("ControlsTab"), nullptr},
      {Tap("InvertLookButton"), Prefs("invert_look", "True")},
      {Tap("TapInsteadOfHoldButton"), Prefs("tap_instead_of_hold", "True")},
      {Tap("ControlSizeButton"), Prefs("control_size", "Large")},
      {Tap("DisplayTab"), nullptr},
      {Tap("TextSizeButton"), Prefs("text_size", "Large")},
      {Tap("TextSizeButton"), Prefs("text_size", "Normal")},
      {Tap("FrameCapButton"), Prefs("frame_cap", "30")},
      {Tap("GraphicsButton"), Prefs("graphics_quality", "Low")},
      {Tap("SoundTab"), nullptr},
      {Tap("PrivacyOptionsButton"), nullptr},
      {Tap("AllowAdsButton"), Prefs("personalised_ads", "True")},
      {Tap("RefuseAdsButton"), Prefs("personalised_ads", "False")},
      {Tap("PrivacyBackButton"), nullptr},
      {Tap("SettingsBackButton"), BigBanner("hide")},
      {Tap("InfoButton", 0.5), BigBanner("show")},
      {Tap("InfoBackButton", 0.5), BigBanner("hide")},
      {Tap("NameButton", 0.6), nullptr},
      {{{"wait", 0.5}, {"type", "Ada"}, {"into", "NameInput"}}, nullptr},
      {Tap("NameConfirmButton", 0.2), Prefs("playerName", "Ada")},
      {Tap("NameButton", 0.8), nullptr},
      {Tap("NameBackButton", 0.5), nullptr},
      {Tap("PrivacyButton", 0.8), {{"type", "log"}, {"text", "Open URL: https://hushhouse.example/privacy"}}},
      {Tap("QuitButton"), nullptr},
      {Tap("QuitNoButton"), nullptr},
      {Tap("PlayButton"), Scene("Loading2")},
      {Until("LevelSelection"), {{"type", "prefs"}, {"key", "LevelReached"}}},
      {Tap("AdCloseButton"), kInterstitialClosed},
      {Tap("Level2"), nullptr},  // locked: a click only
      {Tap("BackButton"), Scene("MainMenu")},
      {Until("MainMenu"), nullptr},
      {Tap("PlayButton", 0.5), Scene("LevelSelection")},
      {Until("LevelSelection"), nullptr},
      {Tap("AdCloseButton"), kInterstitialClosed},
      {Tap("Level1"), Scene("GamePlay")},
      {Until("GamePlay"), nullptr},
      {Tap("AdCloseButton"), kInterstitialClosed},
      {{{"wait", 0.5}, {"quit", true}}, nullptr},
  };
}

std::string ScriptOf(const std::vector<Step>& steps) {
  Json script = Json::array();
  for (const Step& s : steps) script.push_back(s.script);
  return script.dump();
}

std::vector<std::string> AtSize(const char* size) { return {"--size", size}; }

class Screens : public ::testing::TestWithParam<Screen> {};

TEST_P(Screens, EveryFrontEndControlReactsToTapsAlone) {
  e2e::DataDir data;
  const std::vector<Step> steps = FrontEndWalk();
  auto run = e2e::Run(data, ScriptOf(steps), AtSize(GetParam().size));
  ASSERT_EQ(run.status, 0) << run.errors;

  // Each reaction in the order of the taps: the search for one starts after the previous one.
  size_t from = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].expect.is_null()) continue;
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + steps[i].script.dump());
    size_t at = from;
    while (at < run.events.size() && !hh::EventMatches(steps[i].expect, run.events[at])) ++at;
    ASSERT_LT(at, run.events.size()) << "no " << steps[i].expect.dump();
    from = at + 1;
  }
  // The locked second level led nowhere: one pass through the loading scene per play and level.
  EXPECT_EQ(run.All(Scene("Loading2")).size(), 3u);
  EXPECT_FALSE(run.Has({{"type", "log"}, {"level", "error"}}));
}

TEST_P(Screens, TheQuitButtonAloneLeadsToAQuitThatSavesProgress) {
  e2e::DataDir data;
  auto run = e2e::Run(data, R"([
    {"until": {"type": "scene", "name": "MainMenu"}, "timeout": 15},
    {"wait": 0.5, "tap": "QuitButton"},
    {"wait": 0.3, "tap": "QuitYesButton"},
    {"wait": 5, "tap": "PlayButton"}
  ])", AtSize(GetParam().size));
  // The quit ends the run before the last step, which would otherwise fail on a vanished menu.
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(run.Has(Scene("Loading2")));
  bool saved = false;
  for (const Json& e : run.All({{"type", "log"}}))
    saved = saved || e.value("text", "").starts_with("GameData Saved In Savebox");
  EXPECT_TRUE(saved);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, Screens,
                         ::testing::Values(Screen{"TallPhone", "2400x1080"}, Screen{"SmallPhone", "1600x720"},
                                           Screen{"Tablet", "2048x1536"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
