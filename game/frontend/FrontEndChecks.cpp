/*
 * Checks one scene document against rules the front-end controllers depend on, and appends a line
 * to the caller's list for each breach. Run sends every document through all the checks; each
 * first looks for the component it concerns, so a scene without that component adds no fault.
 * Checking goes on after a fault, so one run reports as many as it can, and faults already in the
 * list are kept.
 */
#include "game/frontend/FrontEndChecks.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::json;
using Faults = std::vector<std::string>;

// An upper limit for levelButtons. The names Level1 to Level8 below repeat the number, so change
// both together.
constexpr int kLevelCount = 8;  // rows of the level table
// Must stay equal to the kBarFull of both loading handlers, the value their tweens fill the bar
// to.
constexpr float kBarFull = 100;

// The scene's own names for its controls; every one must name exactly one object.
const std::vector<std::string> kMainMenuControls = {
    "PlayButton", "SettingsButton", "SettingsBackButton", "InfoButton", "InfoBackButton",
    "NameButton", "NameBackButton", "NameConfirmButton", "NameInput", "PrivacyButton",
    "QuitButton", "QuitYesButton", "MusicSlider", "EffectsSlider"};
const std::vector<std::string> kLevelSelectionControls = {
    "Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8", "BackButton"};

// A missing field and one that is not an array both count as empty, so callers need no null test.
size_t ListSize(const Json* list) { return list && list->is_array() ? list->size() : 0; }

// Whether the button at `path` runs LevelHandler.ChangeLevel with exactly `index`.
bool PassesIndex(const hh::SceneDocument& doc, const Json& path, int index) {
  // An entry that is not a path string, such as null, fails here and is reported as a button with
  // the wrong call.
  if (!path.is_string()) return false;
  const Json* onClick = doc.Field(path.get<std::string>(), "Button", "onClick");
  if (!onClick || !onClick->is_array()) return false;
  // One matching listener is enough; others on the same button are ignored.
  for (const Json& listener : *onClick)
    if (listener.value("component", "") == "LevelHandler" && listener.value("operation", "") == "ChangeLevel" &&
        listener.contains("argument") && listener["argument"] == index)
      return true;
  return false;
}

void CheckLevelSelection(const hh::SceneDocument& doc, Faults& faults) {
  for (const hh::ObjectDoc* object : doc.WithComponent("LevelHandler")) {
    const hh::ComponentDoc* handler = object->Component("LevelHandler");
    const std::string where = doc.File() + ": object '" + object->path + "', component 'LevelHandler'";
    const Json* levels = handler->Field("levelButtons");
    const size_t count = ListSize(levels);
    if (count == 0) faults.push_back(where + ": 'levelButtons' lists no button");
    if (count > static_cast<size_t>(kLevelCount))
      faults.push_back(where + ": 'levelButtons' has " + std::to_string(count) + " buttons; the game has " +
                       std::to_string(kLevelCount) + " levels");
    // The two lists pair up by index: with 8 level buttons and 7 entries here, the last level
    // would have no extra button to show. A longer list passes.
    if (ListSize(handler->Field("PlayButton")) < count)
      faults.push_back(where + ": 'PlayButton' has " + std::to_string(ListSize(handler->Field("PlayButton"))) +
                       " entries, fewer than the " + std::to_string(count) + " of 'levelButtons'");
    // A count above zero means `levels` is a non-null array, so it can be dereferenced here. The
    // third button, at i = 2, must pass 2, not its level number 3.
    for (size_t i = 0; i < count; ++i)
      if (!PassesIndex(doc, (*levels)[i], static_cast<int>(i)))
        faults.push_back(where + ": levelButtons[" + std::to_string(i) + "] " + (*levels)[i].dump() +
                         " must call LevelHandler.ChangeLevel with " + std::to_string(i) + " on click");
  }
}

void CheckLoadingBar(const hh::SceneDocument& doc, std::string_view type, Faults& faults) {
  for (const hh::ObjectDoc* object : doc.WithComponent(type)) {
    const std::string where = doc.File() + ": object '" + object->path + "', component '" + std::string(type) + "'";
    const Json* bar = object->Component(type)->Field("loadingbar");
    if (!bar || !bar->is_string()) {
      faults.push_back(where + ": 'loadingbar' must name the loading bar's slider");
      // Without a path there is no slider to look up, so move on to the next object.
      continue;
    }
    const Json* max = doc.Field(bar->get<std::string>(), "Slider", "maxValue");
    // 100 is exact in a float, so a direct comparison works. A maxValue that is absent or not a
    // number is a fault too.
    if (!max || !max->is_number() || max->get<float>() != kBarFull)
      faults.push_back(where + ": the loading bar '" + bar->get<std::string>() + "' must have maxValue 100");
  }
}

void CheckControls(const hh::SceneDocument& doc, std::string_view owner, const std::vector<std::string>& names,
                   Faults& faults) {
  // The owner component marks the scene these names belong to; other scenes need none of them.
  if (doc.WithComponent(owner).empty()) return;
  std::vector<const hh::ObjectDoc*> objects = doc.Objects();
  for (const std::string& name : names) {
    size_t n = 0;
    // Each match adds one, so a missing name gives 0 and a duplicate 2 or more; both are faults.
    for (const hh::ObjectDoc* o : objects) n += o->name == name;
    if (n != 1)
      faults.push_back(doc.File() + ": the control name '" + name + "' must name exactly one object, found " +
                       std::to_string(n));
  }
}

}  // namespace

void FrontEndChecks::Run(const hh::SceneDocument& doc, std::vector<std::string>& faults) {
  CheckLevelSelection(doc, faults);
  CheckLoadingBar(doc, "LoadingHandler1", faults);
  CheckLoadingBar(doc, "LoadingHandler2", faults);
  CheckControls(doc, "MainMenuHandler", kMainMenuControls, faults);
  CheckControls(doc, "LevelHandler", kLevelSelectionControls, faults);
}
