/*
 * Checks the front end's scene files from two sides. The shipped files must give no faults from
 * hh::CheckSceneFile, and must load one after another in a running game. Each parameterised case
 * then reads one of them as JSON, damages one thing in memory, writes the result to a scratch
 * directory and expects exactly one fault containing the given text.
 */
#include "tests/game/frontend/frontend_fixture.h"
#include "tests/support/scratch_dir.h"

#include "engine/scene/scene_file.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

const char* const kScenes[] = {"FirstLoading", "MainMenu", "Loading2", "LevelSelection"};

nlohmann::json Read(const std::string& path) { return nlohmann::json::parse(std::ifstream(path)); }

// The object at a "/" path of names in a scene file's JSON.
nlohmann::json& At(nlohmann::json& doc, const std::string& path) {
  // Each round searches one list for one name, then descends: "Canvas/Levels/Level3" finds Canvas
  // among the top objects, Levels among its children and Level3 among theirs. The result refers
  // into doc, so editing it edits the document.
  nlohmann::json* list = &doc["objects"];
  nlohmann::json* found = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Cleared at each step, so a missing child throws instead of yielding its parent.
    found = nullptr;
    for (auto& o : *list)
      if (o["name"] == name) found = &o;
    if (!found) throw std::runtime_error("no object " + path);
    if (end == std::string::npos) break;
    list = &(*found)["children"];
    start = end + 1;
  }
  return *found;
}

nlohmann::json& Fields(nlohmann::json& object, const std::string& type) {
  for (auto& c : object["components"])
    if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no component " + type);
}

}  // namespace

TEST_F(FrontEndTest, EverySceneFileLoadsAndPassesTheGamesChecks) {
  for (const char* name : kScenes) {
    SCOPED_TRACE(name);
    EXPECT_THAT(hh::CheckSceneFile(ScenePath(name)), IsEmpty());
  }
  Boot();  // the managers stay; each other scene is built in turn
  for (const char* name : {"MainMenu", "Loading2", "LevelSelection"}) {
    rt.LoadSceneNow(name);
    EXPECT_EQ(Scene(), name);
  }
}

struct BrokenScene {
  const char* name;
  const char* file;
  std::function<void(nlohmann::json&)> damage;
  const char* fault;
};

class FrontEndChecks : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(FrontEndChecks, NameWhatIsWrong) {
  const BrokenScene& c = GetParam();
  nlohmann::json doc = Read(FrontEndTest::ScenePath(c.file));
  c.damage(doc);
  hh::testing::ScratchDir dir("hh-frontend-checks");
  std::string path = (dir.Path() / (std::string(c.name) + ".json")).string();
  std::ofstream(path) << doc.dump(1);
  auto faults = hh::CheckSceneFile(path);
  // Fatal, because faults[0] is read next. The exact count also shows that one damage sets off no
  // further complaints.
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_THAT(faults[0], HasSubstr(c.fault));
}

// Each damage breaks one rule: erase(7) drops the eighth entry, leaving 7 against 8 buttons, and
// Level3, at index 2, is made to pass 3.
const BrokenScene kBroken[] = {
    {"ShortPlayButtonList", "LevelSelection",
     [](nlohmann::json& d) { Fields(At(d, "LevelHandler"), "LevelHandler")["PlayButton"].erase(7); },
     "'PlayButton' has 7 entries, fewer than the 8 of 'levelButtons'"},
    {"LevelButtonPassesAnotherIndex", "LevelSelection",
     [](nlohmann::json& d) { Fields(At(d, "Canvas/Levels/Level3"), "Button")["onClick"][0]["argument"] = 3; },
     "levelButtons[2] \"Canvas/Levels/Level3\" must call LevelHandler.ChangeLevel with 2 on click"},
    {"RenamedControl", "MainMenu",
     [](nlohmann::json& d) { At(d, "Canvas/MainMenupanel/PrivacyButton")["name"] = "Privacy"; },
     "the control name 'PrivacyButton' must name exactly one object, found 0"},
    {"LoadingBarOutOfHundred", "Loading2",
     [](nlohmann::json& d) { Fields(At(d, "Canvas/Screen/LoadingBar"), "Slider")["maxValue"] = 1; },
     "the loading bar 'Canvas/Screen/LoadingBar' must have maxValue 100"},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, FrontEndChecks, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });
