/*
 * Writes small JSON scene files and checks what the scene loader makes of them. A file can be
 * checked alone with CheckSceneFile, which returns its faults as texts, or registered through
 * FileSceneBuilder and built by LoadSceneNow; a file with faults leaves the current scene in
 * place. The fixture supplies what the files refer to by name: shared records and a resolver for
 * clips. The components come from the test headers, and Counter's static counts show whether
 * component code has run. Both the records and the resolver are registered process-wide, so the
 * fixture takes them back after each test.
 */
#include "engine/scene/scene_file.h"

#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/shared_assets.h"
#include "tests/engine/scene/scene_files.h"
#include "tests/engine/scene/test_components.h"
#include "tests/support/test_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

// Record and Clip stand outside the unnamed namespace so that they are the same types that the
// fields `record` and `clip` of Everything use. Inside it they would be distinct types of this
// file.
struct Record {
  int coins = 7;
};
struct Clip {
  std::string name;
};

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

Record gRecord;
// Registered as "Other" so that a `record` field can name something that exists but has the wrong
// type.
Clip gOther;

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hh::Log::SetEcho(false);
    // The counts are static and would otherwise carry over from the test before.
    Counter::created = Counter::started = 0;
    hh::SharedAssets::Register<Record>("Record", &gRecord);
    hh::SharedAssets::Register<Clip>("Other", &gOther);
    hh::Assets::RegisterResolver<Clip>("clip", [](const std::string& name) -> std::shared_ptr<const Clip> {
      // A null result marks the name as unknown: "click" gives a clip, while "boom" ends in the
      // fault "unknown clip 'boom'", where the word clip is the kind given at registration.
      if (name != "click") return nullptr;
      return std::make_shared<Clip>(Clip{name});
    });
  }
  void TearDown() override {
    hh::testing::RenewEngine();
    hh::SharedAssets::Unregister("Record");
    hh::SharedAssets::Unregister("Other");
    // This also runs after the test that has already removed the resolver itself, so removing a
    // missing one has to be harmless.
    hh::Assets::Unregister<Clip>();
  }

  // Registers the file as scene "Test" and builds it now; true when the runtime switched to it.
  bool Load(const std::string& text, bool expectClean = true) {
    std::string path = files.Write("Test.json", text);
    // Faults in a file meant to be good are reported one by one as test failures without stopping,
    // so the load below still runs. Tests of bad files pass false to keep the expected faults from
    // failing them.
    if (expectClean)
      for (auto& fault : hh::CheckSceneFile(path)) ADD_FAILURE() << fault;
    hh::testing::World().Scenes().Register("Test", hh::FileSceneBuilder(path));
    hh::testing::World().LoadSceneNow("Test");
    // A refused file leaves the former scene current, so its name tells whether the build went
    // through.
    return hh::testing::World().CurrentScene().Name() == "Test";
  }

  SceneFiles files;
};

// One file that sets every field kind the next test reads. Holder refers to Target and its child
// by path, the second route entry leaves out `wait`, `targets` ends in a null, and the SetVolume
// argument is the integer 1 although the operation takes a float.
constexpr const char* kSmallScene = R"({
  "layers": ["Interactable"],
  "objects": [
    { "name": "Target", "tag": "Enemy", "layer": "Interactable", "position": [1, 2, 3],
      "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [{ "type": "Receiver", "fields": { "label": "hit me" } }],
      "children": [{ "name": "Eye", "active": false }] },
    { "name": "Holder",
      "components": [{ "type": "Everything", "enabled": false, "fields": {
        "flag": true, "count": 4, "speed": 2.5, "precise": 0.125, "title": "Hi", "maybe": null,
        "mood": "Chasing", "offset": [1, 2], "at": [1, 2, 3], "around": [1, 2, 3, 4], "turn": [0, 180, 0],
        "tint": "#FF000080", "numbers": [3, 1, 2],
        "route": [{ "at": [0, 0, 1], "wait": 0.5 }, { "at": [0, 0, 2] }],
        "other": "Target/Eye", "receiver": "Target", "anchor": "Target", "record": "Record", "clip": "click",
        "targets": ["Target", "Target/Eye", null],
        "onFire": [{ "target": "Target", "component": "Receiver", "operation": "Ping" },
                   { "target": "Target", "component": "Receiver", "operation": "SetVolume", "argument": 1 }]
      } }] }
  ]
})";

TEST_F(SceneFileTest, LoadsObjectsTransformsAndEveryFieldKind) {
  ASSERT_TRUE(Load(kSmallScene));
  hh::Scene& scene = hh::testing::World().CurrentScene();
  hh::GameObject* target = scene.FindByPath("Target");
  hh::GameObject* eye = scene.FindByPath("Target/Eye");
  ASSERT_TRUE(target && eye);
  EXPECT_EQ(target->Tag(), "Enemy");
  EXPECT_EQ(hh::testing::World().layers().LayerToName(target->Layer()), "Interactable");
  EXPECT_EQ(target->transform().localPosition, hh::Vec3(1, 2, 3));
  // Angles pass through a rotation and back, which rounds, so they are compared with a tolerance.
  // Position and scale are stored as given and can be compared exactly.
  EXPECT_NEAR(target->transform().LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(target->transform().localScale, hh::Vec3(2, 2, 2));
  EXPECT_FALSE(eye->ActiveSelf());
  EXPECT_EQ(target->GetComponent<Receiver>()->label, "hit me");

  auto* e = scene.FindByPath("Holder")->GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->Enabled());
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->count, 4);
  // 2.5 and 0.125 have exact binary forms, so plain equality holds for both the float and the
  // double.
  EXPECT_EQ(e->speed, 2.5f);
  EXPECT_EQ(e->precise, 0.125);
  EXPECT_EQ(e->title, "Hi");
  EXPECT_FALSE(e->maybe.has_value());
  EXPECT_EQ(e->mood, Mood::Chasing);
  EXPECT_EQ(e->offset, hh::Vec2(1, 2));
  EXPECT_EQ(e->at, hh::Vec3(1, 2, 3));
  EXPECT_EQ(e->around, hh::Vec4(1, 2, 3, 4));
  EXPECT_NEAR(hh::ToEulerDegrees(e->turn).y, 180.0f, 1e-3f);
  // The last two digits are alpha: hex 80 is 128, hence 128 / 255, about 0.5.
  EXPECT_EQ(e->tint, (hh::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_THAT(e->numbers, ElementsAre(3, 1, 2));
  ASSERT_EQ(e->route.size(), 2u);
  EXPECT_EQ(e->route[0].wait, 0.5f);
  EXPECT_EQ(e->route[1].at, hh::Vec3(0, 0, 2));
  // The path leads to an inactive object, so references must resolve whether or not their target
  // is active.
  EXPECT_EQ(e->other.Get(), eye);
  EXPECT_EQ(e->receiver.Get(), target->GetComponent<Receiver>());
  EXPECT_EQ(e->anchor, &target->transform());
  // The field points at the registered record itself, not at a copy, so changes to the record show
  // through it.
  EXPECT_EQ(e->record, &gRecord);
  ASSERT_TRUE(e->clip);
  EXPECT_EQ(e->clip->name, "click");
  EXPECT_THAT(e->targets, ElementsAre(hh::Ref<hh::GameObject>(target), hh::Ref<hh::GameObject>(eye), nullptr));

  e->onFire.Invoke();
  // The listeners ran in file order, and the integer 1 from the file reached SetVolume as a float.
  EXPECT_THAT(target->GetComponent<Receiver>()->calls, ElementsAre("Ping", "SetVolume 1.000000"));
}

// Item builds on Marker, and the objects build on Item. Keys written later win, so the tag ends as
// Item and not Marker. Components are matched by type and children by name: a match is changed in
// place, anything else is added.
TEST_F(SceneFileTest, TemplatesExpandWithOverridesOfKeysFieldsAndChildren) {
  ASSERT_TRUE(Load(R"({
    "templates": {
      "Marker": { "tag": "Marker", "components": [{ "type": "Counter", "fields": { "start": 1 } }] },
      "Item": { "template": "Marker", "tag": "Item", "scale": [3, 3, 3],
                "components": [{ "type": "Receiver", "fields": { "label": "item" } }],
                "children": [{ "name": "Glow", "position": [0, 1, 0] }] }
    },
    "objects": [
      { "template": "Item" },
      { "name": "Key", "template": "Item", "position": [5, 0, 0],
        "components": [{ "type": "Counter", "fields": { "start": 9 } }, { "type": "Counter" }],
        "children": [{ "name": "Glow", "active": false }, { "name": "Extra" }] }
    ]
  })"));
  hh::Scene& scene = hh::testing::World().CurrentScene();
  // This object gives no name of its own and takes the template's.
  hh::GameObject* plain = scene.FindByPath("Item");
  hh::GameObject* key = scene.FindByPath("Key");
  ASSERT_TRUE(plain && key);
  EXPECT_EQ(plain->Tag(), "Item");
  EXPECT_EQ(plain->GetComponent<Counter>()->start, 1);
  EXPECT_EQ(plain->GetComponent<Receiver>()->label, "item");
  EXPECT_EQ(key->transform().localPosition, hh::Vec3(5, 0, 0));
  EXPECT_EQ(key->transform().localScale, hh::Vec3(3, 3, 3));
  // The first Counter entry of Key changes the inherited one from 1 to 9. The second has nothing
  // left to match, so it is a new component with the default start of 0, not the template's 1.
  auto counters = key->GetComponents<Counter>();
  ASSERT_EQ(counters.size(), 2u);
  EXPECT_EQ(counters[0]->start, 9);
  EXPECT_EQ(counters[1]->start, 0);
  hh::GameObject* glow = scene.FindByPath("Key/Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_FALSE(glow->ActiveSelf());
  // Key's entry for Glow sets only `active`; the position is still the template's, which shows
  // that the child was merged and not replaced.
  EXPECT_EQ(glow->transform().localPosition, hh::Vec3(0, 1, 0));
  EXPECT_NE(scene.FindByPath("Key/Extra"), nullptr);
}

TEST_F(SceneFileTest, CreationStepsRunOnlyAfterTheWholeFileIsBound) {
  ASSERT_TRUE(Load(R"({ "objects": [
    { "name": "A", "components": [{ "type": "Counter" }] },
    { "name": "B", "active": false, "components": [{ "type": "Counter" }] } ] })"));
  EXPECT_EQ(Counter::created, 1);  // B starts inactive
  hh::testing::World().Step();
  // Starting waits for the first step of the world, while creation has already happened during the
  // load.
  EXPECT_EQ(Counter::started, 1);
}

// Object A is sound and comes before the faulty B, yet it must not appear either: faults are found
// before anything is created, so the count of created components stays 0.
TEST_F(SceneFileTest, AFaultyFileIsRefusedWholeAndTheCurrentSceneStays) {
  hh::LogCapture log;
  hh::testing::World().CreateObject("Survivor");
  EXPECT_FALSE(Load(R"({ "objects": [
    { "name": "A", "components": [{ "type": "Counter" }] },
    { "name": "B", "components": [{ "type": "Receiver", "fields": { "label": 3 } }] } ] })",
                    false));
  EXPECT_EQ(hh::testing::World().CurrentScene().Name(), "Empty");
  EXPECT_NE(hh::testing::World().Find("Survivor"), nullptr);
  EXPECT_EQ(hh::testing::World().Find("A"), nullptr);
  EXPECT_EQ(Counter::created, 0);
  EXPECT_TRUE(log.ContainsSubstring("object 'B', component 'Receiver', field 'label': expected a text, got an integer"));
}

TEST_F(SceneFileTest, AnAssetFieldNeedsAResolverForItsType) {
  // Takes away what SetUp registered, so even "click", a name the resolver knows, cannot be looked
  // up.
  hh::Assets::Unregister<Clip>();
  std::string path = files.Write("Clip.json", R"({ "objects": [{ "name": "A", "components": [
    { "type": "Everything", "fields": { "clip": "click" } }] }] })");
  EXPECT_THAT(hh::CheckSceneFile(path),
              ElementsAre(path + ": object 'A', component 'Everything', field 'clip': no asset resolver is registered for Clip"));
}

// Calls the loader directly on a scene that the world did not start building. It must return
// false, give the reason and leave the scene without objects.
TEST_F(SceneFileTest, RefusesToFillASceneTheRuntimeIsNotBuilding) {
  std::string path = files.Write("Direct.json", R"({ "objects": [{ "name": "A", "components": [{ "type": "Counter" }] }] })");
  hh::Scene loose("Loose");
  std::vector<std::string> faults;
  EXPECT_FALSE(hh::LoadSceneFile(path, loose, &faults));
  EXPECT_THAT(faults, ElementsAre(path + ": scene 'Loose' is not being built; load files through FileSceneBuilder"));
  EXPECT_TRUE(loose.Objects().empty());
}

// One row of the fault table. `name` becomes part of the test's name, so it must be unique and
// made of letters and digits; `message` must match the whole fault after the file name.
struct FaultCase {
  const char* name;
  const char* text;
  const char* message;  // after "<file>: "
};

class SceneFault : public SceneFileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SceneFault, IsNamedWithFileObjectComponentAndField) {
  std::string path = files.Write("Bad.json", GetParam().text);
  std::vector<std::string> faults = hh::CheckSceneFile(path);
  // Stops here when there are no faults, because the next line calls front() on the list.
  ASSERT_FALSE(faults.empty());
  // Contains lets a file give further faults besides the one expected.
  EXPECT_THAT(faults, ::testing::Contains(path + ": " + GetParam().message)) << faults.front();
  // The same file goes through the real load as well, so that a fault found by checking is also
  // one that keeps the scene from being switched.
  hh::testing::World().Scenes().Register("Bad", hh::FileSceneBuilder(path));
  hh::testing::World().LoadSceneNow("Bad");
  EXPECT_EQ(hh::testing::World().CurrentScene().Name(), "Empty");
}

// Each row holds a file with one mistake and the message it must give. Places inside a field count
// from 0, so the second route entry is 'route[1].wait', while objects without a usable name count
// from 1, as in "object #1 under 'A'". A new kind of fault needs just a new row.
const FaultCase kFaults[] = {
    {"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "object 'A': unknown component 'Nope'"},
    {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Counter", "fields": {"strat": 1}}]}]})",
     "object 'A', component 'Counter': unknown field 'strat'"},
    {"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Counter", "fields": {"start": "one"}}]}]})",
     "object 'A', component 'Counter', field 'start': expected an integer, got a text"},
    {"WrongVectorSize",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"at": [1, 2]}}]}]})",
     "object 'A', component 'Everything', field 'at': expected a list of 3 numbers, got [1,2]"},
    {"NestedRecordField",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"route": [{}, {"wait": true}]}}]}]})",
     "object 'A', component 'Everything', field 'route[1].wait': expected a number, got true/false"},
    {"UnknownEnumMember",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"mood": "Sleepy"}}]}]})",
     "object 'A', component 'Everything', field 'mood': unknown member 'Sleepy' (one of Calm, Alert, Chasing)"},
    {"DanglingReference",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"other": "B/C"}}]}]})",
     "object 'A', component 'Everything', field 'other': no object at path 'B/C'"},
    {"DuplicatePath",
     R"({"objects": [{"name": "B"}, {"name": "B"}, {"name": "A", "components": [{"type": "Everything", "fields": {"other": "B"}}]}]})",
     "object 'A', component 'Everything', field 'other': 2 objects have the path 'B'; names along a referenced path must be unique"},
    {"MissingComponentOnTarget",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"receiver": "A"}}]}]})",
     "object 'A', component 'Everything', field 'receiver': object 'A' has no Receiver"},
    {"UnknownOperation",
     R"({"objects": [{"name": "A", "components": [{"type": "Receiver"}, {"type": "Everything", "fields": {"onFire": [{"target": "A", "component": "Receiver", "operation": "Pong"}]}}]}]})",
     "object 'A', component 'Everything', field 'onFire[0]': component 'Receiver' has no operation 'Pong'"},
    {"OperationArgument",
     R"({"objects": [{"name": "A", "components": [{"type": "Receiver"}, {"type": "Everything", "fields": {"onFire": [{"target": "A", "component": "Receiver", "operation": "SetVolume", "argument": "loud"}]}}]}]})",
     "object 'A', component 'Everything', field 'onFire[0]': operation 'SetVolume' takes a number, got a text"},
    {"ListenerTargetLacksComponent",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"onFire": [{"target": "A", "component": "Receiver", "operation": "Ping"}]}}]}]})",
     "object 'A', component 'Everything', field 'onFire[0]': object 'A' has no component 'Receiver'"},
    {"UnknownSharedRecord",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"record": "Ledger"}}]}]})",
     "object 'A', component 'Everything', field 'record': unknown shared record 'Ledger'"},
    {"SharedRecordOfAnotherType",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"record": "Other"}}]}]})",
     "object 'A', component 'Everything', field 'record': shared record 'Other' is of another type than the field"},
    {"UnknownAsset",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"clip": "boom"}}]}]})",
     "object 'A', component 'Everything', field 'clip': unknown clip 'boom'"},
    {"BadColour",
     R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"tint": "red"}}]}]})",
     "object 'A', component 'Everything', field 'tint': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
    {"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Water"}]})",
     "object 'A': unknown layer 'Water' (declare it in \"layers\")"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})", "object 'A': unknown key 'colour'"},
    {"MissingName", R"({"objects": [{"name": "A", "children": [{"tag": "X"}]}]})",
     "object #1 under 'A': needs a \"name\" (a text without '/')"},
    {"UnknownTemplate", R"({"objects": [{"template": "Ghost"}]})", "object #1: unknown template 'Ghost'"},
    {"TemplateCycle", R"({"templates": {"A": {"template": "B"}, "B": {"template": "A"}}, "objects": [{"template": "A"}]})",
     "object #1, template 'A', template 'B': template 'A' starts from itself"},
    {"BadTransform", R"({"objects": [{"name": "A", "position": [0, "up", 0]}]})",
     "object 'A': \"position\" must be a list of 3 numbers"},
};

INSTANTIATE_TEST_SUITE_P(Files, SceneFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, MalformedJsonNamesLineAndColumnAfterTheFileName) {
  std::string path = files.Write("Broken.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}");
  auto faults = hh::CheckSceneFile(path);
  ASSERT_EQ(faults.size(), 1u);
  // Line and column count from 1. In the third line four spaces come first, the brace is column 5,
  // the comma after "A" is 17, and the unexpected closing brace is 18.
  EXPECT_EQ(faults[0], path + ":3:18: malformed JSON: syntax error while parsing object key - unexpected '}'; "
                       "expected string literal");
}

TEST_F(SceneFileTest, CheckingRunsNoComponentAndAddsTheGamesOwnChecks) {
  std::string path = files.Write("Levels.json", R"({ "objects": [
    { "name": "Table", "components": [{ "type": "Counter", "fields": { "start": 3 } }] } ] })");
  int id = hh::SceneChecks::Add([](const hh::SceneDocument& doc, std::vector<std::string>& faults) {
    const nlohmann::json* start = doc.Field("Table", "Counter", "start");
    // Field gives null when the file does not set the value, so that is tested before reading it.
    // Here start is 3, not 8, and the check adds its own fault to the list.
    if (!start || *start != 8) faults.push_back(doc.File() + ": Table needs 8 rows");
  });
  EXPECT_THAT(hh::CheckSceneFile(path), ElementsAre(path + ": Table needs 8 rows"));
  // An added check applies to every file checked afterwards; left in place, it would fail files
  // that have no Table.
  hh::SceneChecks::Remove(id);
  EXPECT_TRUE(hh::CheckSceneFile(path).empty());
  EXPECT_EQ(Counter::created, 0);
  EXPECT_EQ(hh::testing::World().CurrentScene().Objects().size(), 0u);
}

TEST_F(SceneFileTest, DocumentAnswersQueriesAboutObjectsAndFields) {
  std::vector<std::string> faults;
  auto doc = hh::SceneDocument::Parse(R"({ "templates": { "Point": { "components": [{ "type": "Counter" }] } },
    "objects": [{ "name": "Route", "children": [{ "template": "Point", "name": "P1" }, { "template": "Point", "name": "P2" }] }] })",
                                      "Route.json", faults);
  ASSERT_TRUE(doc && faults.empty());
  // The list is flat and holds expanded objects: Route, P1 and P2 make 3, and the template Point
  // is not counted. Both children carry the Counter that they got from it.
  EXPECT_EQ(doc->Objects().size(), 3u);
  EXPECT_EQ(doc->WithComponent("Counter").size(), 2u);
  ASSERT_NE(doc->Find("Route/P2"), nullptr);
  EXPECT_EQ(doc->Find("Route/P2")->components.at(0).type, "Counter");
  // The query answers from what the file says, so a field left at its default gives null and not
  // the default value.
  EXPECT_EQ(doc->Field("Route/P1", "Counter", "start"), nullptr);
}

TEST_F(SceneFileTest, FolderCheckFailsOnAnyFaultyFile) {
  files.Write("A.json", R"({ "objects": [{ "name": "A" }] })");
  EXPECT_TRUE(hh::CheckSceneFolder(files.Dir()).Passed());
  files.Write("B.json", R"({ "objects": [{ "name": "B", "components": [{ "type": "Nope" }] }] })");
  hh::SceneFolderCheck check = hh::CheckSceneFolder(files.Dir());
  EXPECT_FALSE(check.Passed());
  // The count covers the sound file as well as the faulty one, while the faults come from B.json
  // alone.
  EXPECT_EQ(check.files, 2u);
  ASSERT_EQ(check.faults.size(), 1u);
  EXPECT_THAT(check.faults[0], HasSubstr("B.json: object 'B': unknown component 'Nope'"));
  check = hh::CheckSceneFolder(files.Dir() + "/missing");
  EXPECT_FALSE(check.Passed());
  // A folder that cannot be read is told through `error`, apart from the faults of files, and it
  // must not pass merely because no faulty file was found.
  EXPECT_THAT(check.error, HasSubstr("is not a folder"));
}

}  // namespace
