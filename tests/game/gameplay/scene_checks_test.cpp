/*
 * Feeds scene documents made as JSON to the gameplay scene checks and compares the faults they
 * report. GoodScene gives a document that passes, a case spoils one part of it, and Faults turns
 * it into text, parses it and runs the checks. Each spoilt document must give exactly one fault,
 * so a change must not upset a second rule on the way.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/scene_document.h"
#include "engine/scene/scene_file.h"
#include "game/gameplay/GameplaySceneChecks.h"

namespace {

using Json = nlohmann::json;

// A gameplay scene document that passes, as JSON, for tests to spoil one thing at a time.
Json GoodScene() {
  // The cases below reach objects by position, so the order here matters: 0 is the level, 1 the
  // player, 2 the timer, 3 the UI, 4 to 6 the panels, and the nine controls follow. A new object
  // placed among these shifts the indexes.
  Json rows = Json::array();
  for (int i = 0; i < GameplaySceneChecks::kLevelCount; ++i) rows.push_back({{"Time", 60}, {"Objective", "go"}});
  Json objects = Json::array();
  objects.push_back(
      {{"name", "Level"},
       {"components", {{{"type", "GamePlayHandler"}, {"fields", {{"GameLevels", rows}, {"Player", "Player"}}}}}}});
  objects.push_back({{"name", "Player"}, {"children", {{{"name", "Head"}, {"children", {{{"name", "Hand"}}}}}}}});
  objects.push_back({{"name", "Timer"}, {"components", {{{"type", "TimerScript"}}}}});
  objects.push_back({{"name", "UI"},
                     {"components",
                      {{{"type", "UIManager"},
                        {"fields",
                         {{"ObjectivePannel", "Objective"},
                          {"LevelCompletePannel", "Complete"},
                          {"WatchVideoPannel", "Offer"},
                          {"TimerObject", "Timer"}}}}}}});
  objects.push_back({{"name", "Objective"}, {"children", {{{"name", "Card"}}, {{"name", "ObjectiveOKButton"}}}}});
  objects.push_back({{"name", "Complete"}, {"children", {{{"name", "RestartButton"}}, {{"name", "NextLevelButton"}}}}});
  objects.push_back({{"name", "Offer"}, {"children", {{{"name", "WatchVideoButton"}}, {{"name", "NoThanksButton"}}}}});
  // "HoldButton" has to stay last, because the case of the missing control erases the final object
  // and expects that name in the fault.
  for (const char* control : {"PauseButton", "ResumeButton", "MainMenuButton", "HelpButton", "GrabButton", "FireButton",
                              "RopeCutButton", "PhotoButton", "HoldButton"})
    objects.push_back({{"name", control}});
  return {{"objects", objects}};
}

// Faults of the parser and of the checks go into one list, so a document that is spoilt by mistake
// also shows up. If parsing gives no document, the test is marked as failed and the checks are
// skipped.
std::vector<std::string> Faults(const Json& scene) {
  std::vector<std::string> faults;
  auto doc = hh::SceneDocument::Parse(scene.dump(), "GamePlay.json", faults);
  EXPECT_TRUE(doc) << scene.dump();
  if (doc) GameplaySceneChecks::Run(*doc, faults);
  return faults;
}

TEST(GameplaySceneChecks, AGoodSceneHasNoFault) { EXPECT_EQ(Faults(GoodScene()), std::vector<std::string>{}); }

TEST(GameplaySceneChecks, NamesEachSpoiltExpectation) {
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer.
  struct Case {
    const char* what;
    void (*spoil)(Json&);
    const char* fault;  // a part of the one fault expected
  };
  const Case cases[] = {
      {"seven rows", [](Json& s) { s["objects"][0]["components"][0]["fields"]["GameLevels"].erase(7); }, "has 7 rows"},
      {"fractional time", [](Json& s) { s["objects"][0]["components"][0]["fields"]["GameLevels"][3]["Time"] = 30.5; },
       "'GameLevels[3].Time' must be a whole number"},
      {"time below 2", [](Json& s) { s["objects"][0]["components"][0]["fields"]["GameLevels"][0]["Time"] = 1; },
       "'GameLevels[0].Time'"},
      {"player without hand", [](Json& s) { s["objects"][1]["children"][0].erase("children"); },
       "field 'Player' needs a head"},
      {"timer without script", [](Json& s) { s["objects"][2].erase("components"); }, "has no TimerScript"},
      {"complete panel with one child",
       [](Json& s) {
         // Puts the button back outside the panel, so its name can still be found in the scene and
         // only the panel's number of children is wrong.
         s["objects"][5]["children"].erase(1);
         s["objects"].push_back({{"name", "NextLevelButton"}});
       },
       "'LevelCompletePannel' needs 2"},
      {"item without its script",
       [](Json& s) { s["objects"].push_back({{"name", "Key"}, {"tag", "itemstoGrab"}}); },
       "'Key' is tagged \"itemstoGrab\" but has no GrabThingsScript"},
      {"missing control", [](Json& s) { s["objects"].erase(s["objects"].size() - 1); },
       "no control named 'HoldButton'"},
  };
  for (const Case& c : cases) {
    // Every case spoils a fresh document, so the changes do not add up.
    Json scene = GoodScene();
    c.spoil(scene);
    const std::vector<std::string> faults = Faults(scene);
    // Has to stop the test on a wrong count, since the lines after it read the first fault.
    ASSERT_EQ(faults.size(), 1u) << c.what << ": " << (faults.empty() ? "" : faults[0]);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
    // Searching backwards from position 0 can only match at the very start, so this asks for the
    // file name as a prefix.
    EXPECT_EQ(faults[0].rfind("GamePlay.json: ", 0), 0u) << c.what;
  }
}

TEST(GameplaySceneChecks, RunWithTheCheckerForEveryScene) {
  std::vector<std::string> faults;
  Json scene = GoodScene();
  scene["objects"][0]["components"][0]["fields"]["GameLevels"] = Json::array();
  auto doc = hh::SceneDocument::Parse(scene.dump(), "GamePlay.json", faults);
  ASSERT_TRUE(doc);
  // Goes through the engine's general checker and not the gameplay checks directly, so it shows
  // that an empty level table is also caught there.
  hh::SceneChecks::Run(*doc, faults);
  EXPECT_FALSE(faults.empty());
}

TEST(GameplaySceneChecks, OtherScenesAreLeftAlone) {
  // This document has no level controller, so the missing panels and controls are not held against
  // it.
  EXPECT_EQ(Faults({{"objects", {{{"name", "Menu"}}}}}), std::vector<std::string>{});
}

}  // namespace
