// The game in two languages: every text a player reads is in each language's table, the device's
// language is the first one shown, the settings switch it and keep the choice, and every label of
// the menus and of play shows its Spanish text inside its box on a tall phone, a small phone and a
// tablet.
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/painter2d.h"
#include "engine/ui/input_field.h"
#include "engine/ui/strings.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "game/comfort/ComfortSettings.h"
#include "tests/game/comfort/comfort_fixture.h"
#include "tests/support/test_engine.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

const std::filesystem::path kStrings = std::filesystem::path(HH_SOURCE_DIR) / "assets" / "strings";

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

bool HasLetter(const std::string& text) {
  for (unsigned char c : text)
    if (std::isalpha(c)) return true;
  return false;
}

// Every text the scene files give a label, a level's objective, a reminder, a win panel, a tip or a
// counter, unless the label shows it as it is.
void CollectSceneTexts(const nlohmann::json& object, std::set<std::string>& out) {
  auto add = [&](const nlohmann::json& value) {
    if (value.is_string() && HasLetter(value.get<std::string>())) out.insert(value.get<std::string>());
  };
  for (const auto& component : object.value("components", nlohmann::json::array())) {
    const nlohmann::json fields = component.value("fields", nlohmann::json::object());
    if (component.value("type", "") == "Text" && fields.value("translate", true)) add(fields.value("text", ""));
    for (const auto& row : fields.value("GameLevels", nlohmann::json::array())) add(row.value("Objective", ""));
    for (const char* list : {"reminders", "done", "tips"})
      for (const auto& text : fields.value(list, nlohmann::json::array())) add(text);
    add(fields.value("counterLabel", ""));
  }
  for (const auto& child : object.value("children", nlohmann::json::array())) CollectSceneTexts(child, out);
}

// Texts that code puts on labels (settings values, the privacy state, the test ads' labels).
const std::set<std::string> kCodeTexts = {
    "Level {0} opens when you win level {1}.", "TREASURES", "ON", "OFF", "SMALL", "MEDIUM", "LARGE", "30 FPS", "60 FPS", "LOW", "HIGH", "NORMAL", "Skip",
    "You get ads chosen for you from what the ad networks know about you.",
    "You get ads that are not based on what the ad networks know about you.",
    "Test ad · big banner", "Test ad · banner", "Test ad · rewarded video", "Test ad · interstitial"};

TEST(Language, EveryTextAPlayerReadsIsInEveryTableAndEnglishIsItsOwn) {
  std::set<std::string> texts = kCodeTexts;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HH_SOURCE_DIR) / "assets/scenes")) {
    const nlohmann::json scene = ReadJson(entry.path());
    for (const auto& object : scene["objects"]) CollectSceneTexts(object, texts);
  }
  EXPECT_GT(texts.size(), 100u);
  const nlohmann::json en = ReadJson(kStrings / "en.json")["strings"];
  const nlohmann::json es = ReadJson(kStrings / "es.json")["strings"];
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(en.contains(text));
    EXPECT_TRUE(es.contains(text));
  }
  for (auto& [english, own] : en.items()) {
    EXPECT_EQ(own, english);
    EXPECT_TRUE(es.contains(english)) << english;
  }
  for (auto& [english, spanish] : es.items()) {
    EXPECT_TRUE(en.contains(english)) << english;
    EXPECT_FALSE(spanish.get<std::string>().empty()) << english;
  }
}

class LanguageTest : public ComfortTest {
 protected:
  void SetUp() override {
    hh::Strings::SetDirectory(kStrings);
    ComfortTest::SetUp();
  }
  void TearDown() override {
    ::unsetenv("LANGUAGE");
    ::setenv("LANG", "C.UTF-8", 1);
    hh::testing::World().input().SetScreenSize({1280, 720});
    ComfortTest::TearDown();
    hh::Strings::Use("en");
    hh::Strings::SetDirectory({});
  }

  // Every label laid out now that shows a text of the table: in Spanish, and inside its box.
  int CheckLabelsFit() {
    int spanish = 0;
    for (const auto& node : hh::testing::CurrentEngine().ui().Layout()) {
      auto* text = node.object->GetComponent<hh::Text>();
      if (!text || !text->translate || !HasLetter(text->text) || node.rect.w <= 0) continue;
      SCOPED_TRACE(node.object->Name() + ": " + text->text);
      hh::TextStyle style = text->StyleAt(node.scale);
      const std::string drawn = text->Fitted(node.rect, node.scale, style);
      const hh::Vec2 m = hh::Painter2D::MeasureText(drawn, style, text->wrap ? node.rect.w : 0);
      EXPECT_LE(m.x, node.rect.w + 1);
      EXPECT_LE(m.y, node.rect.h + 1);
      spanish += text->Shown() != text->text;
    }
    return spanish;
  }
};

TEST_F(LanguageTest, TheDevicesLanguageIsShownFirstAndTheSettingsSwitchItForGood) {
  ::setenv("LANGUAGE", "pt_BR:es_MX", 1);  // no table for the first: the second one that has one
  ComfortSettings::LoadCurrent(hh::testing::World().prefs());
  EXPECT_EQ(hh::Strings::Language(), "es");
  ToMainMenu();
  EXPECT_EQ(rt.Find("PlayButton")->GetComponentInChildren<hh::Text>()->Shown(), "JUGAR");

  Tap("SettingsButton");
  Tap("DisplayTab");
  auto* label = rt.Find("LanguageButton")->GetComponentInChildren<hh::Text>();
  EXPECT_EQ(label->text, "ESPAÑOL");
  Tap("LanguageButton");
  EXPECT_EQ(hh::Strings::Language(), "en");
  EXPECT_EQ(label->text, "ENGLISH");
  EXPECT_EQ(hh::testing::World().prefs().GetString(ComfortSettings::kLanguageKey), "en");
  Restart();  // the device still says Spanish; the player's choice wins
  EXPECT_EQ(hh::Strings::Language(), "en");
  ToMainMenu();
  Tap("SettingsButton");
  Tap("DisplayTab");
  Tap("LanguageButton");
  EXPECT_EQ(hh::Strings::Language(), "es");
}

// "Guest" is the game's word and reads in the language in force; a name is the player's and never is.
TEST_F(LanguageTest, APlayersNameIsShownAsTypedEvenWhenItIsAWordOfTheTables) {
  ::setenv("LANGUAGE", "es", 1);
  ComfortSettings::LoadCurrent(hh::testing::World().prefs());
  ToMainMenu();
  hh::Text* tag = nullptr;
  for (auto* text : rt.FindObjectsOfType<hh::Text>())
    if (text->text == "Guest") tag = text;
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->Shown(), "Invitado");
  Tap("NameButton");
  for (int i = 0; i < 60; ++i) rt.Step(kFrame);
  rt.Find("NameInput")->GetComponent<hh::InputField>()->Type("PLAY");
  Tap("NameConfirmButton");
  EXPECT_EQ(tag->Shown(), "PLAY");
  Restart();
  ToMainMenu();
  for (auto* text : rt.FindObjectsOfType<hh::Text>())
    if (text->text == "PLAY" && !text->translate) tag = text;
  EXPECT_EQ(tag->Shown(), "PLAY");
}

TEST_F(LanguageTest, EverySpanishLabelOfTheMenusAndOfPlayFitsItsBoxOnPhonesAndTablets) {
  ::setenv("LANGUAGE", "es", 1);
  ComfortSettings::LoadCurrent(hh::testing::World().prefs());
  const std::vector<hh::Vec2> shapes = {{2400, 1080}, {1600, 720}, {2048, 1536}};
  auto atEveryShape = [&](const std::string& what, int atLeast) {
    for (int i = 0; i < 90; ++i) rt.Step(kFrame);  // panels pop in
    for (hh::Vec2 shape : shapes) {
      SCOPED_TRACE(what + " at " + std::to_string(static_cast<int>(shape.x)) + "x" +
                   std::to_string(static_cast<int>(shape.y)));
      hh::testing::World().input().SetScreenSize(shape);
      rt.Step(kFrame);
      EXPECT_GE(CheckLabelsFit(), atLeast);
    }
    hh::testing::World().input().SetScreenSize({1280, 720});
    rt.Step(kFrame);
  };
  ToMainMenu();
  atEveryShape("the menu", 8);
  struct Panel {
    const char* open;
    std::vector<const char*> pages;  // tapped in turn, each page checked
    const char* close;
  };
  const std::vector<Panel> panels = {{"SettingsButton", {"SoundTab", "ControlsTab", "DisplayTab"}, "SettingsBackButton"},
                                     {"InfoButton", {}, "InfoBackButton"},
                                     {"NoticeOptionsButton", {}, "PrivacyBackButton"},
                                     {"NameButton", {}, "NameBackButton"},
                                     {"QuitButton", {}, "QuitNoButton"}};
  for (const Panel& panel : panels) {
    Tap(panel.open);
    atEveryShape(panel.open, 2);
    for (const char* page : panel.pages) {
      Tap(page);
      atEveryShape(page, 4);
    }
    Tap(panel.close);
    for (int i = 0; i < 60; ++i) rt.Step(kFrame);  // and shrink away
  }
  ToPlay();
  atEveryShape("play", 2);
}

}  // namespace
