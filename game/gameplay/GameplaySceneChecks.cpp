/*
 * Inspects a loaded scene document without changing it and appends one line of text per problem to
 * the caller's list. Each GamePlayHandler has its level table and player hierarchy checked, then
 * each UIManager its panels. The control names and grab tags come last and only if a
 * GamePlayHandler was found, so a scene without one is not asked for them. No check stops at the
 * first fault, so one pass collects them together.
 */
#include "game/gameplay/GameplaySceneChecks.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_file.h"

namespace {

using Json = nlohmann::json;

// The scene's names for the controls that scripts and automated play tap.
const char* const kControls[] = {"PauseButton",     "ResumeButton",      "RestartButton", "MainMenuButton",
                                 "NextLevelButton", "ObjectiveOKButton", "HelpButton",    "WatchVideoButton",
                                 "NoThanksButton",  "GrabButton",        "FireButton",    "RopeCutButton",
                                 "PhotoButton",     "HoldButton"};

// Holds references only, so the document and the list must outlive it. Its const methods can still
// append, because constness does not reach through a reference member.
struct Checker {
  const hh::SceneDocument& document;
  std::vector<std::string>& faults;

  void Fault(const hh::ObjectDoc& object, const char* type, const std::string& problem) const {
    faults.push_back(document.File() + ": object '" + object.path + "', component '" + type + "': " + problem);
  }
  // The object a reference field names; null when the field is unset or names nothing.
  const hh::ObjectDoc* Target(const hh::ComponentDoc& component, const char* field) const {
    const Json* value = component.Field(field);
    // The type test has to come first, since get<std::string>() throws on a JSON value that is not
    // a string.
    return value && value->is_string() ? document.Find(value->get<std::string>()) : nullptr;
  }
  void NeedChildren(const hh::ObjectDoc& o, const hh::ComponentDoc& c, const char* type, const char* field,
                    size_t count, const char* why) const {
    // A reference that is unset or names nothing passes silently here; only an object that was
    // found with too few children is reported.
    const hh::ObjectDoc* target = Target(c, field);
    if (target && target->children.size() < count)
      Fault(o, type, "field '" + std::string(field) + "' needs " + std::to_string(count) + " child(ren): " + why);
  }

  void Levels(const hh::ObjectDoc& o, const hh::ComponentDoc& c) const {
    const Json* levels = c.Field("GameLevels");
    // A missing or non-array table counts as zero rows, which gives the row-count fault and skips
    // the loop below. A table of 7 rows gets that fault too, and its rows are still checked.
    const size_t rows = levels && levels->is_array() ? levels->size() : 0;
    if (rows < static_cast<size_t>(GameplaySceneChecks::kLevelCount))
      Fault(o, "GamePlayHandler",
            "field 'GameLevels' has " + std::to_string(rows) + " rows; every level index 0 to " +
                std::to_string(GameplaySceneChecks::kLevelCount - 1) + " needs one");
    for (size_t i = 0; i < rows; ++i) {
      const Json& row = (*levels)[i];
      const Json* time = row.is_object() && row.contains("Time") ? &row["Time"] : nullptr;
      // A missing or non-numeric time becomes 0 and so fails the minimum: 90 passes, while 1 and
      // 90.5 are reported.
      const double seconds = time && time->is_number() ? time->get<double>() : 0;
      if (seconds < 2 || std::floor(seconds) != seconds)
        Fault(o, "GamePlayHandler",
              "field 'GameLevels[" + std::to_string(i) +
                  "].Time' must be a whole number of seconds, at least 2, or the countdown never ends");
    }
    if (const hh::ObjectDoc* player = Target(c, "Player");
        player && (player->children.empty() || player->children[0].children.empty()))
      Fault(o, "GamePlayHandler", "field 'Player' needs a head as child 0 with the hand point as its child 0");
  }

  void Panels(const hh::ObjectDoc& o, const hh::ComponentDoc& c) const {
    NeedChildren(o, c, "UIManager", "ObjectivePannel", 1, "the card that pops in");
    NeedChildren(o, c, "UIManager", "LevelCompletePannel", 2, "child 1 is the next-level control");
    NeedChildren(o, c, "UIManager", "WatchVideoPannel", 1, "the card that the offer's closing shrinks");
    if (const hh::ObjectDoc* timer = Target(c, "TimerObject"); timer && !timer->Component("TimerScript"))
      Fault(o, "UIManager", "field 'TimerObject' names '" + timer->path + "', which has no TimerScript");
  }

  void Controls() const {
    for (const char* name : kControls) {
      bool found = false;
      // The match is exact and covers the whole document, wherever the object sits; duplicate
      // names pass.
      for (const hh::ObjectDoc* object : document.Objects()) found = found || object->name == name;
      if (!found) faults.push_back(document.File() + ": no control named '" + name + "' (scripts tap it)");
    }
  }

  void Run() const {
    bool gameplay = false;
    for (const hh::ObjectDoc* object : document.WithComponent("GamePlayHandler")) {
      gameplay = true;
      // The outer loop yields objects, so this one picks out the components of the wanted type,
      // including repeats on one object.
      for (const hh::ComponentDoc& c : object->components)
        if (c.type == "GamePlayHandler") Levels(*object, c);
    }
    for (const hh::ObjectDoc* object : document.WithComponent("UIManager"))
      for (const hh::ComponentDoc& c : object->components)
        if (c.type == "UIManager") Panels(*object, c);
    if (!gameplay) return;
    Controls();
    for (const hh::ObjectDoc* object : document.Objects())
      if (object->tag == "itemstoGrab" && !object->Component("GrabThingsScript"))
        faults.push_back(document.File() + ": object '" + object->path +
                         "' is tagged \"itemstoGrab\" but has no GrabThingsScript (the grab reads it)");
  }
};

}  // namespace

void GameplaySceneChecks::Run(const hh::SceneDocument& document, std::vector<std::string>& faults) {
  Checker{document, faults}.Run();
}
