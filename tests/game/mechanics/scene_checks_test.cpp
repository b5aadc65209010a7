/*
 * Writes small scene files and compares the faults that CheckSceneFile reports with the rules for
 * the mechanics components. Check puts a test's objects after a shared set, so references such as
 * "Cam0" and "Photo" have something to name. One test expects no faults; the other breaks the
 * rules and matches the messages.
 */
#include "tests/support/per_process.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_file.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class MechanicsSceneChecksTest : public ::testing::Test {
 protected:
  void TearDown() override {
    hh::testing::RenewEngine();
    std::filesystem::remove(path);
  }
  // The text is appended after a comma inside a JSON array, so it must hold at least one object
  // and no trailing comma. "Photo" has two children and "Bare" none, for the PhotoImage rule. The
  // stream is a temporary that closes at the end of its statement, so the file is complete before
  // it is read.
  std::vector<std::string> Check(const std::string& objects) {
    std::ofstream(path) << R"({"objects": [{"name": "Cam0"}, {"name": "Cam1"}, {"name": "Cam2"},
      {"name": "Photo", "children": [{"name": "Before"}, {"name": "After"}]}, {"name": "Bare"}, )"
                        << objects << "]}";
    return hh::CheckSceneFile(path.string());
  }
  // Matches part of a fault, so the expected texts need not carry whatever else the message holds.
  static bool Has(const std::vector<std::string>& faults, const std::string& text) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(text) != std::string::npos; });
  }

  // The name is made per process, so test processes running side by side do not overwrite each
  // other's scene.
  std::filesystem::path path = std::filesystem::temp_directory_path() / hh::testing::PerProcess("hh-mechanics-checks.json");
};

TEST_F(MechanicsSceneChecksTest, AWellFormedLevelPasses) {
  // Meets the rules the next test breaks: three enemy children, 1.5 below 8, three end cameras,
  // and one rotation for the one door.
  const auto faults = Check(R"(
    {"name": "Enemy", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
     "components": [{"type": "EnemyScript", "fields": {"AreaToChase": 8, "AreaToCatch": 1.5}}]},
    {"name": "Finish", "components": [{"type": "FinalChck", "fields": {"EndCam": ["Cam0", "Cam1", "Cam2"]}}]},
    {"name": "Aim", "components": [{"type": "ChangeDot", "fields": {"PhotoImage": "Photo"}}]},
    {"name": "Hold", "components": [{"type": "LongButtonClick", "fields": {"requiredHoldTime": 2}}]},
    {"name": "Doors", "components": [{"type": "OpenRespectiveDoor",
      "fields": {"Doors": ["Cam0"], "DoorOpenPositions": [[0, 90, 0]]}}]})");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(MechanicsSceneChecksTest, EachExpectationIsNamedWithItsObject) {
  // The enemy breaks two rules, having no children and a catch distance of 3 against a chase
  // distance of 2. The other four objects break one each, "Hold" by leaving its field out.
  const auto faults = Check(R"(
    {"name": "Enemy", "components": [{"type": "EnemyScript", "fields": {"AreaToChase": 2, "AreaToCatch": 3}}]},
    {"name": "Finish", "components": [{"type": "FinalChck", "fields": {"EndCam": ["Cam0"]}}]},
    {"name": "Aim", "components": [{"type": "ChangeDot", "fields": {"PhotoImage": "Bare"}}]},
    {"name": "Hold", "components": [{"type": "LongButtonClick"}]},
    {"name": "Doors", "components": [{"type": "OpenRespectiveDoor", "fields": {"Doors": ["Cam0"]}}]})");
  const char* expected[] = {
      "object 'Enemy', component 'EnemyScript': the enemy needs three children",
      "object 'Enemy', component 'EnemyScript': AreaToCatch must be smaller than AreaToChase",
      "object 'Finish', component 'FinalChck': field 'EndCam' needs three end cameras",
      "object 'Aim', component 'ChangeDot': field 'PhotoImage' needs two children",
      "object 'Hold', component 'LongButtonClick': field 'requiredHoldTime' must be above 0",
      "object 'Doors', component 'OpenRespectiveDoor': field 'DoorOpenPositions' needs an open rotation",
  };
  for (const char* text : expected) EXPECT_TRUE(Has(faults, text)) << text;
  // Six faults and no more: this catches duplicates and complaints about the shared objects.
  EXPECT_EQ(faults.size(), std::size(expected));
}

}  // namespace
