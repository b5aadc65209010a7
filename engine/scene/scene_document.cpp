/*
 * Turns the JSON text of a scene into a tree of ObjectDoc values and answers queries on that tree.
 * Read loads the bytes and hands them to Parse, which refuses text that is malformed or nested too
 * deeply before a Parser walks it. For each object the Parser first merges in its template, then
 * checks its keys and descends into its children, adding faults to the caller's list and carrying
 * on where it can. A document may therefore come back together with faults, and a caller has to
 * look at both. The queries scan the finished tree and return pointers into it.
 */
#include "engine/scene/scene_document.h"

#include "engine/platform/bounded_json.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace hh {

namespace {

using Json = nlohmann::json;

// Counts the templates open at once in one chain of "template" keys: a chain of 16 expands, a 17th
// name is refused.
constexpr int kMaxTemplateDepth = 16;

// Searching backwards from position 0 can only match at the start, so this is a prefix test that
// does not scan the rest of the key.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

std::string JsonKind(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "true/false";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a text";
  if (j.is_array()) return "a list";
  return "an object";
}

// The name an object has before its own keys are read: its "name", else its template's name.
std::string NameOf(const Json& object) {
  if (object.is_object()) {
    if (auto it = object.find("name"); it != object.end() && it->is_string()) return it->get<std::string>();
    if (auto it = object.find("template"); it != object.end() && it->is_string()) return it->get<std::string>();
  }
  return "";
}

// The templates each template names: the one it starts from and those of the objects among its
// children, at any depth.
void NamedTemplates(const Json& object, std::set<std::string>& out) {
  // The recursion is bounded only by the nesting of the JSON, which Parse has checked before it
  // makes a Parser. Values of the wrong kind are passed over here without a fault.
  if (!object.is_object()) return;
  if (auto it = object.find("template"); it != object.end() && it->is_string()) out.insert(it->get<std::string>());
  if (auto it = object.find("children"); it != object.end() && it->is_array())
    for (const Json& child : *it) NamedTemplates(child, out);
}

// For each template that leads back to itself through the templates it names, the way round
// ("A > B > A"). Expanding one would never end: each child starting from it brings its children again.
std::map<std::string, std::string> TemplateLoops(const Json& templates) {
  std::map<std::string, std::set<std::string>> names;
  // names[name] makes an entry even for a template that names no other, so names.count() below can
  // tell a known template from an unknown one.
  for (auto& [name, body] : templates.items()) NamedTemplates(body, names[name]);
  std::map<std::string, std::string> loops;
  std::map<std::string, int> state;  // 1 open, 2 done
  std::vector<std::string> open;
  // Depth-first walk: `open` holds the chain from the start of the walk to the current template,
  // and meeting one that is still open closes a loop. state[...] gives 0 for a template not yet
  // seen.
  std::function<void(const std::string&)> visit = [&](const std::string& name) {
    state[name] = 1;
    open.push_back(name);
    for (const std::string& next : names[name]) {
      if (!names.count(next)) continue;  // an unknown template is reported where it is used
      if (state[next] == 1) {
        std::string way;
        // With A, B and C open and C naming B, the way is "B > C > B". It is recorded for B and C
        // but not for A, which only leads into the loop; emplace keeps the first way found for a
        // template.
        for (auto it = std::find(open.begin(), open.end(), next); it != open.end(); ++it) way += *it + " > ";
        way += next;
        for (auto it = std::find(open.begin(), open.end(), next); it != open.end(); ++it) loops.emplace(*it, way);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    open.pop_back();
    state[name] = 2;
  };
  for (auto& [name, body] : names)
    if (state[name] == 0) visit(name);
  return loops;
}

// Where a key path of the file ("objects", "2", "children", "0", "components", ...) leads, in the
// words of the faults: "object 'A/B', component 'Guard', field 'route'".
std::string PlaceOf(const Json& root, const std::vector<std::string>& steps) {
  auto element = [](const Json* list, const std::string& step) -> const Json* {
    // The kind is checked before the step is turned into a number, because std::stoul throws on a
    // step that is a key. An index past the end gives null.
    if (!list || !list->is_array()) return nullptr;
    const size_t i = std::stoul(step);
    return i < list->size() ? &(*list)[i] : nullptr;
  };
  auto member = [](const Json* object, const std::string& key) -> const Json* {
    if (!object || !object->is_object()) return nullptr;
    auto it = object->find(key);
    return it == object->end() ? nullptr : &*it;
  };
  // Steps such as "layers", "3" lead to no object, so only the first one is named: top level,
  // "layers".
  if (steps.size() < 2 || (steps[0] != "objects" && steps[0] != "templates"))
    return steps.empty() ? "top level" : "top level, \"" + steps[0] + "\"";
  const Json* object = steps[0] == "objects" ? element(member(&root, "objects"), steps[1])
                                             : member(member(&root, "templates"), steps[1]);
  std::string path = steps[0] == "templates" ? steps[1] : NameOf(object ? *object : Json());
  const std::string lead = steps[0] == "templates" ? "template '" + steps[1] + "', " : "";
  size_t i = 2;
  // Each round consumes a "children" step and its index. For objects, 2, children, 0, components,
  // 1, fields, route, i goes from 2 to 4; the component's index is then at i + 1 and the field's
  // name at i + 3.
  for (; i + 1 < steps.size() && steps[i] == "children"; i += 2) {
    const Json* child = element(member(object, "children"), steps[i + 1]);
    if (!child) break;  // the one that was dropped: the place is its parent's "children"
    object = child;
    path += "/" + NameOf(*object);
  }
  std::string place = lead + "object '" + path + "'";
  if (i + 1 < steps.size() && steps[i] == "components") {
    const Json* component = element(member(object, "components"), steps[i + 1]);
    const Json* type = member(component, "type");
    place += ", component '" + (type && type->is_string() ? type->get<std::string>() : "#" + steps[i + 1]) + "'";
    if (i + 3 < steps.size() && steps[i + 2] == "fields") place += ", field '" + steps[i + 3] + "'";
  } else if (i < steps.size()) {
    place += ", \"" + steps[i] + "\"";
  }
  return place;
}

// Compares as a double, before ReadVec3 narrows to float: 1000000.01 is refused here, though as a
// float it would round to 1000000 and pass. The limit itself is allowed.
bool WithinCoordinates(const Json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= SceneLimits::kMaxCoordinate;
}

// Holds the state of one Parse call: the table of template loops made up front, the running object
// count and the caller's fault list. Build is the entry point for a root object; it calls Expand
// and then itself for each child, so a child's own template is applied only when that child is
// reached.
class Parser {
 public:
  Parser(const Json& templates, std::string file, std::vector<std::string>& faults)
      : templates_(templates), file_(std::move(file)), faults_(faults) {
    if (templates_.is_object()) loops_ = TemplateLoops(templates_);
  }

  void Fault(const std::string& where, const std::string& problem) {
    faults_.push_back(file_ + ": " + where + ": " + problem);
  }

  // The object with its template applied (templates may themselves start from templates).
  std::optional<Json> Expand(const Json& object, const std::string& where, std::vector<std::string>& stack) {
    if (!object.is_object()) {
      Fault(where, "expected an object, got " + JsonKind(object));
      return std::nullopt;
    }
    auto it = object.find("template");
    // The recursion ends at an object without "template", which is returned as it is. On the way
    // back each level lays its own keys over the result, so the keys nearest the object win.
    if (it == object.end()) return object;
    if (!it->is_string()) {
      Fault(where, "\"template\" must be a template name");
      return std::nullopt;
    }
    std::string name = it->get<std::string>();
    // operator[] on a const object needs the key to exist, so this test has to come before the
    // lookups below.
    if (!templates_.is_object() || !templates_.contains(name)) {
      Fault(where, "unknown template '" + name + "'");
      return std::nullopt;
    }
    for (const std::string& open : stack)
      if (open == name) {
        Fault(where, "template '" + name + "' starts from itself");
        return std::nullopt;
      }
    if (static_cast<int>(stack.size()) >= kMaxTemplateDepth) {
      Fault(where, "templates nest too deeply");
      return std::nullopt;
    }
    // `stack` lists the templates open in this one chain, so the same template may serve many
    // objects and only a chain that meets it again is refused. It is popped whether or not the
    // expansion worked.
    stack.push_back(name);
    std::optional<Json> base = Expand(templates_[name], where + ", template '" + name + "'", stack);
    stack.pop_back();
    if (!base) return std::nullopt;
    // Looked up after the base is expanded: a chain of "template" keys that returns to itself has
    // already failed by then, so a loop caught here runs through "children". Left in, it would
    // bring the same children again at each level until a limit stopped it.
    if (auto loop = loops_.find(name); loop != loops_.end()) {
      Fault(where, "template '" + name + "' holds itself among its \"children\" (" + loop->second + ")");
      return std::nullopt;
    }
    // Unnamed, an object is called after its nearest template, not after one that template starts from.
    if (!templates_[name].contains("name")) (*base)["name"] = name;
    Json over = object;
    // Otherwise Merge would copy "template" into the result, and Build would report it as an
    // unknown key.
    over.erase("template");
    return Merge(std::move(*base), over);
  }

  // depth: 1 for a root object.
  void Build(const Json& object, const std::string& parentPath, int index, int depth, ObjectDoc& out) {
    // Until the name is known the place is given by position, counted from 1: index 0 under 'Room'
    // reads "object #1 under 'Room'".
    std::string where = parentPath.empty() ? "object #" + std::to_string(index + 1)
                                           : "object #" + std::to_string(index + 1) + " under '" + parentPath + "'";
    if (depth > SceneLimits::kMaxObjectDepth) {
      Fault(where, "objects nest deeper than " + std::to_string(SceneLimits::kMaxObjectDepth) + " levels");
      return;
    }
    // The count runs over the whole document, because templates can turn a short file into a great
    // many objects. Object 10,001 adds the fault and later ones return silently, so it is listed
    // once.
    if (++objects_ > SceneLimits::kMaxObjects) {
      if (objects_ == SceneLimits::kMaxObjects + 1)
        Fault(where, "the scene holds more than " + std::to_string(SceneLimits::kMaxObjects) +
                         " objects once its templates are applied");
      return;
    }
    std::vector<std::string> stack;
    std::optional<Json> expanded = Expand(object, where, stack);
    // After an early return `out` keeps its empty name, which the builder in scene_file.cpp takes
    // as the sign to skip the object and its children.
    if (!expanded) return;
    const Json& j = *expanded;
    // Paths join names with '/', so a name containing one would read as a parent and child.
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().find('/') != std::string::npos) {
      Fault(where, "needs a \"name\" (a text without '/')");
      return;
    }
    out.name = name->get<std::string>();
    out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    where = "object '" + out.path + "'";
    // A value of the wrong kind adds a fault and leaves the default from ObjectDoc in place. The
    // remaining keys are still read, so one pass can gather several faults.
    for (auto& [key, value] : j.items()) {
      if (IsComment(key) || key == "name") continue;
      if (key == "tag") ReadText(value, out.tag, where, key);
      else if (key == "layer") ReadText(value, out.layer, where, key);
      else if (key == "active") ReadSwitch(value, out.active, where, key);
      else if (key == "position") ReadVec3(value, out.position, where, key);
      else if (key == "rotation") ReadVec3(value, out.rotation, where, key);
      else if (key == "scale") ReadVec3(value, out.scale, where, key);
      else if (key == "components") ReadComponents(value, out, where);
      else if (key == "children") {
        if (!value.is_array()) {
          Fault(where, "\"children\" must be a list of objects");
          continue;
        }
        // Sized once before the recursion, so the slot passed to each Build call stays where it
        // is. A child that fails leaves a blank entry in its slot.
        out.children.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) Build(value[i], out.path, static_cast<int>(i), depth + 1, out.children[i]);
      } else {
        Fault(where, "unknown key '" + key + "'");
      }
    }
  }

 private:
  // Works on its own copy of `base`. Two lists under "components" or "children" are combined;
  // other values, vectors included, replace the old one whole. A key missing from `base` is
  // created as null by base[key], fails is_array() and is then assigned.
  static Json Merge(Json base, const Json& over) {
    for (auto& [key, value] : over.items()) {
      if (key == "components" && value.is_array() && base[key].is_array()) MergeComponents(base[key], value);
      else if (key == "children" && value.is_array() && base[key].is_array()) MergeChildren(base[key], value);
      else base[key] = value;
    }
    return base;
  }

  static void MergeComponents(Json& base, const Json& over) {
    // Keeps each base component from being matched twice. With two Light entries in the base and
    // three over them, the first two merge into slots 0 and 1 and the third is appended; it is
    // marked used at once, so a fourth would not merge into it.
    std::vector<bool> used(base.size(), false);
    for (const Json& c : over) {
      size_t match = base.size();
      if (c.is_object() && c.contains("type"))
        for (size_t i = 0; i < base.size() && match == base.size(); ++i)
          if (!used[i] && base[i].is_object() && base[i].value("type", Json()) == c["type"]) match = i;
      if (match == base.size()) {
        base.push_back(c);
        used.push_back(true);
        continue;
      }
      used[match] = true;
      Json& target = base[match];
      for (auto& [key, value] : c.items()) {
        // When the template's component has no "fields", target["fields"] creates a null; that is
        // not an object, so the whole value is assigned below.
        if (key == "fields" && value.is_object() && target["fields"].is_object())
          for (auto& [field, v] : value.items()) target["fields"][field] = v;
        else target[key] = value;
      }
    }
  }

  static void MergeChildren(Json& base, const Json& over) {
    for (const Json& c : over) {
      // Children are matched before their own templates are applied, so an unnamed one goes by the
      // template it names, and one with neither is appended. Unlike components, a match is not
      // used up: two children called Lamp in `over` both merge into the same entry.
      std::string name = NameOf(c);
      auto same = std::find_if(base.begin(), base.end(), [&name](const Json& b) { return !name.empty() && NameOf(b) == name; });
      if (same != base.end()) *same = Merge(*same, c);
      else base.push_back(c);
    }
  }

  void ReadText(const Json& v, std::string& out, const std::string& where, const std::string& key) {
    if (v.is_string()) out = v.get<std::string>();
    else Fault(where, "\"" + key + "\" must be a text, got " + JsonKind(v));
  }
  void ReadSwitch(const Json& v, bool& out, const std::string& where, const std::string& key) {
    if (v.is_boolean()) out = v.get<bool>();
    else Fault(where, "\"" + key + "\" must be true or false, got " + JsonKind(v));
  }
  void ReadVec3(const Json& v, Vec3& out, const std::string& where, const std::string& key) {
    // The size is tested first because indexing past the end of a const list is undefined. `out`
    // is written only after all three numbers pass, so a vector is never half set.
    bool ok = v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
    if (!ok) {
      Fault(where, "\"" + key + "\" must be a list of 3 numbers");
    } else if (!WithinCoordinates(v[0]) || !WithinCoordinates(v[1]) || !WithinCoordinates(v[2])) {
      Fault(where, "\"" + key + "\" takes finite numbers within +-1000000, got " + v.dump());
    } else {
      out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
  }
  void ReadComponents(const Json& v, ObjectDoc& out, const std::string& where) {
    if (!v.is_array()) {
      Fault(where, "\"components\" must be a list");
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      const Json& c = v[i];
      std::string at = where + ", component #" + std::to_string(i + 1);
      // A component without a type is left out, so later ones move up in out.components. The
      // number in the fault is the position in the merged list, from 1.
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Fault(at, "needs a \"type\"");
        continue;
      }
      ComponentDoc doc;
      doc.type = c["type"].get<std::string>();
      at = where + ", component '" + doc.type + "'";
      for (auto& [key, value] : c.items()) {
        if (IsComment(key) || key == "type") continue;
        if (key == "enabled") ReadSwitch(value, doc.enabled, at, key);
        else if (key == "fields" && value.is_object()) doc.fields = value;
        else if (key == "fields") Fault(at, "\"fields\" must be an object");
        else Fault(at, "unknown key '" + key + "'");
      }
      out.components.push_back(std::move(doc));
    }
  }

  // Referred to, not copied: the JSON has to outlive the Parser, as `root` and the static empty
  // object in Parse do.
  const Json& templates_;
  std::string file_;
  std::vector<std::string>& faults_;
  std::map<std::string, std::string> loops_;
  size_t objects_ = 0;
};

void Collect(const ObjectDoc& o, std::vector<const ObjectDoc*>& out) {
  out.push_back(&o);
  for (const ObjectDoc& child : o.children) Collect(child, out);
}

}  // namespace

// A field set to null in the file gives a pointer to a JSON null, not a null pointer. The result
// points into `fields` and is valid only while that is unchanged.
const nlohmann::json* ComponentDoc::Field(std::string_view name) const {
  auto it = fields.find(name);
  return it == fields.end() ? nullptr : &*it;
}

const ComponentDoc* ObjectDoc::Component(std::string_view type) const {
  for (const ComponentDoc& c : components)
    if (c.type == type) return &c;
  return nullptr;
}

std::optional<SceneDocument> SceneDocument::Parse(const std::string& text, const std::string& file,
                                                  std::vector<std::string>& faults) {
  BoundedJson bounded;
  try {
    bounded = ParseBoundedJson(text, SceneLimits::kMaxNesting);
  } catch (const Json::parse_error& e) {
    // Line and column of the byte where reading stopped.
    size_t end = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
    // The library counts bytes from 1, so `end` is the number of bytes before the one it stopped
    // at. For "{", a newline, two spaces and x, byte 5 gives end 4 and the position 2:3. Columns
    // count bytes, so a multi-byte character advances them by more than one.
    int line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    // Cuts the library's own prefix up to the first ": ", since the position is already in the
    // line built below.
    if (size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    faults.push_back(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": malformed JSON: " + what);
    return std::nullopt;
  } catch (const Json::exception& e) {
    // A number too large for a double (1e400) is refused as out of range, not as a parse error.
    faults.push_back(file + ": malformed JSON: " + e.what());
    return std::nullopt;
  }
  const Json& root = bounded.value;
  if (!root.is_object()) {
    faults.push_back(file + ": the top level must be an object with \"objects\"");
    return std::nullopt;
  }
  // Has to precede the Parser, whose walks recurse as deep as the JSON goes.
  if (bounded.tooDeep) {
    faults.push_back(file + ": " + PlaceOf(root, *bounded.tooDeep) + ": lists and objects nest deeper than " +
                     std::to_string(SceneLimits::kMaxNesting) + " levels");
    return std::nullopt;
  }
  if (auto t = root.find("templates"); t != root.end() && t->is_object() && t->size() > SceneLimits::kMaxTemplates) {
    faults.push_back(file + ": \"templates\": more than " + std::to_string(SceneLimits::kMaxTemplates) + " templates");
    return std::nullopt;
  }
  SceneDocument doc;
  doc.file_ = file;
  static const Json kNoTemplates = Json::object();
  // Parser keeps a reference to this, so the fallback is a static object rather than a temporary.
  const Json& templates = root.contains("templates") ? root["templates"] : kNoTemplates;
  Parser parser(templates, file, faults);
  // nlohmann::json visits keys in sorted order, so "objects" comes before "templates" wherever
  // they stand in the file. That is why the templates are fetched above and only checked for their
  // kind in this loop.
  for (auto& [key, value] : root.items()) {
    if (IsComment(key)) continue;
    if (key == "layers") {
      if (!value.is_array()) parser.Fault("\"layers\"", "must be a list of names");
      for (const Json& layer : value)
        if (layer.is_string()) doc.layers_.push_back(layer.get<std::string>());
        else parser.Fault("\"layers\"", "must be a list of names");
    } else if (key == "templates") {
      if (!value.is_object()) parser.Fault("\"templates\"", "must be an object of named objects");
    } else if (key == "objects") {
      if (!value.is_array()) {
        parser.Fault("\"objects\"", "must be a list");
        continue;
      }
      doc.roots_.resize(value.size());
      for (size_t i = 0; i < value.size(); ++i) parser.Build(value[i], "", static_cast<int>(i), 1, doc.roots_[i]);
    } else {
      parser.Fault("top level", "unknown key '" + key + "'");
    }
  }
  return doc;
}

std::optional<SceneDocument> SceneDocument::Read(const std::string& path, std::vector<std::string>& faults) {
  std::error_code ec;
  // If the size cannot be read, the test is skipped and opening the file below reports the
  // problem.
  if (const uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > SceneLimits::kMaxFileBytes) {
    faults.push_back(path + ": larger than " + std::to_string(SceneLimits::kMaxFileBytes >> 20) + " MB");
    return std::nullopt;
  }
  // Binary mode keeps the bytes as stored, so the size limit and the columns in faults refer to
  // the same bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    faults.push_back(path + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, faults);
}

// Entries left blank by a fault are included, with an empty name and path. The pointers lead into
// roots_ and are valid only while the document is alive and unchanged.
std::vector<const ObjectDoc*> SceneDocument::Objects() const {
  std::vector<const ObjectDoc*> out;
  for (const ObjectDoc& root : roots_) Collect(root, out);
  return out;
}

// Siblings may share a name, so one path can give several objects. Each call walks the whole tree.
std::vector<const ObjectDoc*> SceneDocument::FindAll(std::string_view path) const {
  std::vector<const ObjectDoc*> out;
  for (const ObjectDoc* o : Objects())
    if (o->path == path) out.push_back(o);
  return out;
}

const ObjectDoc* SceneDocument::Find(std::string_view path) const {
  auto all = FindAll(path);
  return all.empty() ? nullptr : all.front();
}

std::vector<const ObjectDoc*> SceneDocument::WithComponent(std::string_view type) const {
  std::vector<const ObjectDoc*> out;
  for (const ObjectDoc* o : Objects())
    if (o->Component(type)) out.push_back(o);
  return out;
}

// Looks only at the first object with the path and its first component of the type; a second one
// that sets the field is not consulted.
const nlohmann::json* SceneDocument::Field(std::string_view path, std::string_view type, std::string_view field) const {
  const ObjectDoc* o = Find(path);
  const ComponentDoc* c = o ? o->Component(type) : nullptr;
  return c ? c->Field(field) : nullptr;
}

}  // namespace hh
