/*
 * Walks a scene document by component type and appends one readable message for each broken
 * expectation. Run lists the rules; the small readers turn a missing or mistyped field into a
 * fallback value, so each rule is a plain comparison. The limits mirror what the mechanics index
 * or divide by in play and must change together with them.
 */
#include "game/mechanics/MechanicsSceneChecks.h"

#include "engine/scene/scene_file.h"

#include <nlohmann/json.hpp>

namespace {

// Holds only references: the document and the fault list belong to the caller and must outlive the
// checker.
struct Checker {
  const hh::SceneDocument& document;
  std::vector<std::string>& faults;

  void Fault(const hh::ObjectDoc& object, const char* type, const std::string& problem) const {
    faults.push_back(document.File() + ": object '" + object.path + "', component '" + type + "': " + problem);
  }
  // A missing field or one that is not a list counts as empty, so it fails a minimum length like a
  // short list does.
  static size_t ListLength(const hh::ComponentDoc& component, const char* field) {
    const nlohmann::json* value = component.Field(field);
    return value && value->is_array() ? value->size() : 0;
  }
  static float Number(const hh::ComponentDoc& component, const char* field, float otherwise) {
    const nlohmann::json* value = component.Field(field);
    return value && value->is_number() ? value->get<float>() : otherwise;
  }
  // The children of the object a reference field names; -1 when the field names none.
  int ChildrenOf(const hh::ComponentDoc& component, const char* field) const {
    const nlohmann::json* value = component.Field(field);
    if (!value || !value->is_string()) return -1;
    const hh::ObjectDoc* target = document.Find(value->get<std::string>());
    return target ? static_cast<int>(target->children.size()) : -1;
  }

  // Filters by type again because an object's list also holds its other components.
  void EachOf(const char* type, auto check) const {
    for (const hh::ObjectDoc* object : document.WithComponent(type))
      for (const hh::ComponentDoc& component : object->components)
        if (component.type == type) check(*object, component);
  }

  void Run() const {
    EachOf("EnemyScript", [this](const hh::ObjectDoc& o, const hh::ComponentDoc& c) {
      if (o.children.size() < 3) Fault(o, "EnemyScript", "the enemy needs three children; the third is the close-up camera's look-at point");
      // Equal radii are a fault too: EnemyScript chases only between the two, so 10 and 10 would
      // leave no distance for a chase. Two missing fields read as 0 and 0 and are reported as
      // well.
      if (Number(c, "AreaToCatch", 0) >= Number(c, "AreaToChase", 0))
        Fault(o, "EnemyScript", "AreaToCatch must be smaller than AreaToChase");
    });
    EachOf("FinalChck", [this](const hh::ObjectDoc& o, const hh::ComponentDoc& c) {
      // Only the length is tested; an empty entry passes here and is logged by FinalChck in play.
      if (ListLength(c, "EndCam") < 3) Fault(o, "FinalChck", "field 'EndCam' needs three end cameras, for level indices 2, 3 and 4");
    });
    EachOf("ChangeDot", [this](const hh::ObjectDoc& o, const hh::ComponentDoc& c) {
      // A result of -1, no object found, is not reported by this rule; 0 or 1 children are.
      if (ChildrenOf(c, "PhotoImage") >= 0 && ChildrenOf(c, "PhotoImage") < 2)
        Fault(o, "ChangeDot", "field 'PhotoImage' needs two children: the picture before and after the shot");
    });
    EachOf("LongButtonClick", [this](const hh::ObjectDoc& o, const hh::ComponentDoc& c) {
      if (Number(c, "requiredHoldTime", 0) <= 0) Fault(o, "LongButtonClick", "field 'requiredHoldTime' must be above 0");
    });
    EachOf("OpenRespectiveDoor", [this](const hh::ObjectDoc& o, const hh::ComponentDoc& c) {
      // Extra rotations are allowed. Three doors with two rotations are a fault, since OpenAll
      // would leave the third door unmoved.
      if (ListLength(c, "DoorOpenPositions") < ListLength(c, "Doors"))
        Fault(o, "OpenRespectiveDoor", "field 'DoorOpenPositions' needs an open rotation for every door");
    });
  }
};

}  // namespace

void MechanicsSceneChecks::Run(const hh::SceneDocument& document, std::vector<std::string>& faults) {
  Checker{document, faults}.Run();
}
