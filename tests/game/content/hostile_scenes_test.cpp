// Scene files written to hurt: each is refused by check-scenes and by the loader with the file, the
// object and the field named, and the game goes on. The one the loader cannot see (activation events
// that start themselves again) loads, runs without end-less recursion and is named by check-scenes.
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_file.h"
#include "tests/support/test_engine.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Repeats `open` before `inner` and `close` after it, `levels` times each: Nested(2, "[", "0",
// "]") gives [[0]]. A loop rather than recursion keeps the hundred thousand levels asked for below
// off this program's own stack. `close` must end exactly what `open` begins, or the case would
// fail as broken JSON instead of at the depth limit.
std::string Nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  text += inner;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// Both arguments are pasted in as they are: `objects` goes between the list's brackets, so several
// objects bring their own commas, while `templates` must be a whole JSON object.
std::string Scene(const std::string& objects, const std::string& templates = "{}") {
  return R"({"templates": )" + templates + R"(, "objects": [)" + objects + "]}";
}

// Activation events on `name` calling ObjectSwitch on each target in turn.
std::string Switching(const std::string& name, std::vector<std::pair<std::string, std::string>> calls,
                      const std::string& extra = "") {
  std::string listeners;
  // The calls keep their order, so {{"B", "Hide"}, {"B", "Show"}} makes the Hide onActivate[0] and
  // the Show onActivate[1]. The faults expected below name the field by that index.
  for (auto& [target, operation] : calls)
    listeners += std::string(listeners.empty() ? "" : ", ") + R"({"target": ")" + target +
                 R"(", "component": "ObjectSwitch", "operation": ")" + operation + R"("})";
  // The object carries an ObjectSwitch of its own besides the events, so that the listeners of
  // another object, or its own, have a component to call on it.
  return R"({"name": ")" + name + R"(", )" + extra + R"("components": [{"type": "ObjectSwitch"},
           {"type": "ActivationEvents", "fields": {"onActivate": [)" + listeners + "]}}]}";
}

// One hostile file and what must be said about it. `name` also serves as the test's name, the
// folder's and the file's, so it has to be unique and made of letters, digits and underscores.
struct Hostile {
  const char* name;
  std::string text;
  // The list must not be empty: its first entry is also looked for alone in the folder check's
  // faults.
  std::vector<std::string> named;  // every one of these in one fault line, after the file's name
  // When false, the scene must load and run, and the test looks for the log line about the cut
  // loop instead of a refusal.
  bool loaderSeesIt = true;
};

// GoogleTest finds this through the namespace of Hostile and prints the short name for a
// parameter; otherwise a failure would show the struct as raw bytes.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

// Each nested object costs two levels of JSON, its braces and its "children" list. Four thousand
// of them pass the limit of 128 levels, while forty come to little more than 80 and so get through
// to the separate limit of 32 nested objects. Both limits need their own case for that reason.
const std::vector<Hostile>& Cases() {
  static const std::vector<Hostile> cases = {
      {"TemplateCycleThroughChildren",
       Scene(R"({"template": "Shelf"})", R"({"Shelf": {"children": [{"name": "Top", "template": "Shelf"}]}})"),
       {"object #1: ", "template 'Shelf' holds itself among its \"children\" (Shelf > Shelf)"}},
      {"TemplateCycleThroughTwoTemplates",
       Scene(R"({"name": "Room", "children": [{"template": "A"}]})",
             R"({"A": {"children": [{"template": "B"}]}, "B": {"children": [{"template": "A"}]}})"),
       {"object #1 under 'Room'", "template 'A' holds itself among its \"children\" (A > B > A)"}},
      {"FourThousandNestedObjects", Scene(Nested(4000, R"({"name": "N", "children": [)", R"({"name": "Leaf"})", "]}")),
       {"object 'N/N/N", "\"children\"", "lists and objects nest deeper than 128 levels"}},
      {"FortyNestedObjects", Scene(Nested(40, R"({"name": "N", "children": [)", R"({"name": "Leaf"})", "]}")),
       {"under 'N/N/N", "objects nest deeper than 32 levels"}},
      {"TemplatesMakingTwentyThousandObjects",
       Scene(Nested(1, "", R"({"name": "Row", "children": [)" + [] {
               // Two hundred rows of the template make 200 * 101 objects, 20201 with 'Row' itself,
               // from a file that writes out only a few hundred. Counted that way, 99 rows give
               // exactly 10000 and the hundredth goes over, so the limit has to be applied while
               // templates are expanded, not to the objects written in the file.
               std::string rows;
               for (int i = 0; i < 200; ++i) rows += std::string(i ? ", " : "") + R"({"name": "R)" + std::to_string(i) + R"(", "template": "Hundred"})";
               return rows;
             }() + "]}", ""),
             R"({"Hundred": {"children": [)" + [] {
               // The hundred leaves of one template instance; the comma goes before every entry
               // but the first, since JSON allows none at the end.
               std::string leaves;
               for (int i = 0; i < 100; ++i) leaves += std::string(i ? ", " : "") + R"({"name": "L)" + std::to_string(i) + R"("})";
               return leaves;
             }() + "]}}"),
       {"under 'Row'", "the scene holds more than 10000 objects once its templates are applied"}},
      {"HundredThousandNestedValuesInAField",
       Scene(R"({"name": "Smoke", "components": [{"type": "ParticleEmitter", "fields": {"gravity": )" +
             Nested(100000, "[", "0", "]") + "}}]}"),
       {"object 'Smoke', component 'ParticleEmitter', field 'gravity'", "nest deeper than 128 levels"}},
      {"ActivationHidesAndShowsItself", Scene(Switching("Blinker", {{"Blinker", "Hide"}, {"Blinker", "Show"}})),
       {"object 'Blinker', component 'ActivationEvents', field 'onActivate[0]'", "('Blinker' > 'Blinker')"},
       false},
      {"ActivationShowsAnObjectThatShowsItAgain",
       Scene(Switching("A", {{"B", "Hide"}, {"B", "Show"}}) + ", " + Switching("B", {{"A", "Hide"}, {"A", "Show"}})),
       {"object 'A', component 'ActivationEvents', field 'onActivate[0]'", "('A' > 'B' > 'A')"}, false},
      {"ActivationHidesItsParent",
       Scene(R"({"name": "Panel", "components": [{"type": "ObjectSwitch"}], "children": [)" +
             Switching("Hint", {{"Panel", "Hide"}, {"Panel", "Show"}}) + "]}"),
       {"object 'Panel/Hint', component 'ActivationEvents', field 'onActivate[0]'"}, false},
      {"ParticlesBeyondMemory",
       Scene(R"({"name": "Smoke", "components": [{"type": "ParticleEmitter", "fields": {"maxParticles": 2147483647, "rate": 1e12}}]})"),
       {"object 'Smoke', component 'ParticleEmitter', field 'maxParticles': 2147483647 is outside 0 to 10000"}},
      {"ParticleRateBeyondMemory",
       Scene(R"({"name": "Smoke", "components": [{"type": "ParticleEmitter", "fields": {"rate": 1e12}}]})"),
       {"object 'Smoke', component 'ParticleEmitter', field 'rate': 1e+12 is outside 0 to 1000"}},
      {"SurfaceRepeatBackwards",
       Scene(R"({"name": "Wall", "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "texture": "brick", "tiling": -2}}]})"),
       {"object 'Wall', component 'MeshRenderer', field 'tiling': -2 is outside 0 to 1000"}},
      {"SurfaceRougherThanMatte",
       Scene(R"({"name": "Wall", "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "roughness": 3}}]})"),
       {"object 'Wall', component 'MeshRenderer', field 'roughness': 3 is outside 0 to 1"}},
      {"PositionOfOneE39", Scene(R"({"name": "Far", "position": [1e39, 0, 0]})"),
       {"object 'Far': \"position\" takes finite numbers within +-1000000"}},
      {"ScaleBeyondTheLimit", Scene(R"({"name": "Huge", "scale": [1, 2e6, 1]})"), {"object 'Huge': \"scale\" takes finite"}},
      {"FloatFieldOfOneE39",
       Scene(R"({"name": "Smoke", "components": [{"type": "ParticleEmitter", "fields": {"lifetime": 1e39}}]})"),
       {"object 'Smoke', component 'ParticleEmitter', field 'lifetime': expected a finite number, got 1e+39"}},
      {"VectorFieldOfOneE39",
       Scene(R"({"name": "Smoke", "components": [{"type": "ParticleEmitter", "fields": {"gravity": [0, -1e39, 0]}}]})"),
       {"object 'Smoke', component 'ParticleEmitter', field 'gravity': expected a finite number"}},
      {"IntegerFieldBeyondItsType",
       Scene(R"({"name": "Smoke", "components": [{"type": "ParticleEmitter", "fields": {"maxParticles": 4294967296}}]})"),
       {"object 'Smoke', component 'ParticleEmitter', field 'maxParticles': expected a whole number from"}},
  };
  return cases;
}

// Writes the case's text to a real file before each test, because both the checks and the loader
// are given a path, and removes it afterwards.
class HostileScene : public ::testing::TestWithParam<Hostile> {
 protected:
  void SetUp() override {
    hh::Log::SetEcho(false);
    // A folder for each case keeps the folder check to this one file, and keeps cases run side by
    // side from deleting each other's.
    dir = fs::path(HH_BINARY_DIR) / "test-tmp" / ("hostile-" + std::string(GetParam().name));
    // A run that crashed never reached TearDown, so what it left is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / (std::string(GetParam().name) + ".json")).string();
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the test reads it.
    std::ofstream(path, std::ios::binary) << GetParam().text;
  }
  void TearDown() override {
    // The engine still has a scene registered on this path, so it is renewed before the file goes.
    hh::testing::RenewEngine();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::string path;
};

TEST_P(HostileScene, IsNamedByCheckScenesAndTheGameGoesOn) {
  const Hostile& c = GetParam();
  const std::vector<std::string> faults = hh::CheckSceneFile(path);
  bool named = false;
  for (const std::string& fault : faults) {
    // rfind with position 0 tries only the start of the line, so this asks whether the fault
    // begins with the file's path.
    bool all = fault.rfind(path + ": ", 0) == 0;
    // All parts must stand in the same fault, in whatever order; parts spread over several faults
    // do not count.
    for (const std::string& part : c.named) all = all && fault.find(part) != std::string::npos;
    named = named || all;
  }
  // The list is cut to 2000 characters because a fault about a deeply nested scene can be very
  // long.
  EXPECT_TRUE(named) << "no fault names all of it; faults:\n" << ::testing::PrintToString(faults).substr(0, 2000);
  // The folder check must fail as well and pass on a fault about the same object; here the first
  // part is enough.
  const hh::SceneFolderCheck folder = hh::CheckSceneFolder(dir.string());
  EXPECT_FALSE(folder.Passed());
  EXPECT_TRUE(std::any_of(folder.faults.begin(), folder.faults.end(),
                          [&](const std::string& fault) { return fault.find(c.named.front()) != std::string::npos; }));

  // The game: the loader refuses the file whole, or (what only the checks can see) it runs and the
  // activation events do not start themselves again without end.
  hh::LogCapture log;
  hh::Runtime& rt = hh::testing::World();
  rt.Scenes().Register("Hostile", hh::FileSceneBuilder(path));
  rt.LoadSceneNow("Hostile");
  if (c.loaderSeesIt) {
    // After a refusal there must still be a current scene to ask for its name, and it must not be
    // the hostile one.
    EXPECT_NE(rt.CurrentScene().Name(), "Hostile");
  } else {
    // An ASSERT, since stepping some other scene would tell nothing about the loop.
    ASSERT_EQ(rt.CurrentScene().Name(), "Hostile");
    for (int frame = 0; frame < 3; ++frame) rt.Step(1.0 / 60);
    EXPECT_TRUE(log.ContainsSubstring("made it active again while they ran")) << "the loop was cut";
  }
}

// GoogleTest accepts only letters, digits and underscores in the name made here, and no name
// twice.
INSTANTIATE_TEST_SUITE_P(Files, HostileScene, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedScenes, PassEveryCheck) {
  for (const char* folder : {"/assets/scenes", "/tests/arena"}) {
    // The source folder is put in front so that the result does not depend on the directory the
    // tests are started from.
    const hh::SceneFolderCheck check = hh::CheckSceneFolder(std::string(HH_SOURCE_DIR) + folder);
    EXPECT_TRUE(check.Passed()) << folder << ": " << check.error << ::testing::PrintToString(check.faults);
  }
}

}  // namespace
