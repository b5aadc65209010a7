// SceneDocument: a scene file read and checked for shape, with its templates expanded: the objects
// (name, tag, layer, active flag, local transform, components with their field values as JSON) in
// their hierarchy. The loader builds scenes from it; scene checks query it. Depends on nlohmann/json.
//
// File shape:
//   { "layers": ["Interactable"],
//     "templates": { "Item": { "tag": "Item", "components": [{ "type": "Grab", "fields": {...} }] } },
//     "objects": [ { "name": "Key", "template": "Item", "position": [1, 0, 2],
//                    "components": [{ "type": "Grab", "fields": { "weight": 2 } }],
//                    "children": [ ... ] } ] }
// An object that names a template starts from it: its own keys replace the template's, its
// components merge field by field into the template's components of the same type (the n-th of a
// type into the n-th), and its children merge into the template's children of the same name or are
// added. Keys starting with "//" are comments.
//
// Limits (SceneLimits), each a fault naming the file and the object, component and field where it is
// passed; the file is refused whole:
//   - a file of at most 32 MB; lists and objects nest at most 128 levels anywhere in it;
//   - objects nest at most 32 levels ("children", templates applied), and a scene holds at most 10,000
//     objects once its templates are applied; at most 1,000 templates;
//   - a template may not hold itself, directly or through other templates, among its "children";
//   - "position", "rotation" and "scale" are finite numbers within +-1,000,000; number fields are
//     finite in the field's own type (a float field takes no 1e39) and whole numbers fit theirs;
//   - components bound some fields further (ParticleEmitter: "rate" 0 to 1,000 a second,
//     "maxParticles" 0 to 10,000), and the game checks that no object's activation events show or
//     hide the object itself, or an object that leads back to it.
#pragma once

#include "engine/math/math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

struct SceneLimits {
  static constexpr uintmax_t kMaxFileBytes = 32u << 20;
  static constexpr int kMaxNesting = 128;
  static constexpr int kMaxObjectDepth = 32;
  static constexpr size_t kMaxObjects = 10000;
  static constexpr size_t kMaxTemplates = 1000;
  static constexpr float kMaxCoordinate = 1e6f;
};

struct ComponentDoc {
  std::string type;
  bool enabled = true;
  nlohmann::json fields = nlohmann::json::object();

  const nlohmann::json* Field(std::string_view name) const;  // null when the file does not set it
};

struct ObjectDoc {
  std::string name;
  std::string path;  // "Root/Child"
  std::string tag = "Untagged";
  std::string layer = "Default";
  bool active = true;
  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};  // euler degrees
  Vec3 scale{1, 1, 1};
  std::vector<ComponentDoc> components;
  std::vector<ObjectDoc> children;

  const ComponentDoc* Component(std::string_view type) const;  // the first of that type
};

class SceneDocument {
 public:
  // Shape faults go to `faults` as "<file>: ..." lines; no document when the text is not JSON or
  // its top level is not an object.
  static std::optional<SceneDocument> Parse(const std::string& text, const std::string& file,
                                            std::vector<std::string>& faults);
  static std::optional<SceneDocument> Read(const std::string& path, std::vector<std::string>& faults);

  const std::string& File() const { return file_; }
  const std::vector<std::string>& Layers() const { return layers_; }
  const std::vector<ObjectDoc>& Roots() const { return roots_; }
  std::vector<const ObjectDoc*> Objects() const;  // every object, parents before their children
  std::vector<const ObjectDoc*> FindAll(std::string_view path) const;
  const ObjectDoc* Find(std::string_view path) const;  // the first with that path
  std::vector<const ObjectDoc*> WithComponent(std::string_view type) const;
  // The value a file gives a field of the first such component on the object at `path`.
  const nlohmann::json* Field(std::string_view path, std::string_view type, std::string_view field) const;

 private:
  std::string file_;
  std::vector<std::string> layers_;
  std::vector<ObjectDoc> roots_;
};

}  // namespace hh
