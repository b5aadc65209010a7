/*
 * Builds game objects from a SceneDocument, either into a scene that is being built or as loose
 * objects that exist only for a check. Both ways go through DocumentBuilder, which creates the
 * objects with their components first and runs the deferred steps afterwards, so that a reference
 * can lead to an object further down the file. LoadSceneFile stops at shape faults, while
 * CheckSceneFile builds what it can and then runs the checks registered with SceneChecks. Faults
 * are gathered as text throughout rather than thrown.
 */
#include "engine/scene/scene_file.h"

#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/registry.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

namespace hh {

namespace {

// Builds a document's objects through `create`, reading fields, then resolves references.
class DocumentBuilder : public BindContext {
 public:
  using Create = std::function<GameObject*(const std::string& name, GameObject* parent)>;

  // `defineLayers`: a load defines the scene's layers; a check only looks at their names.
  DocumentBuilder(const SceneDocument& document, Create create, Layers& layers, bool defineLayers,
                  std::vector<std::string>& faults)
      : document_(document), create_(std::move(create)), layers_(layers), defineLayers_(defineLayers), faults_(faults) {}

  bool Run() {
    // The list may already hold faults, as it can in CheckSceneFile, so success means that this
    // run added none.
    size_t before = faults_.size();
    // Layers have to be defined before the objects are built, because LayerIndex looks their names
    // up.
    if (defineLayers_)
      for (const std::string& layer : document_.Layers())
        if (layers_.Define(layer) < 0) Fault("layer '" + layer + "': no free layer is left");
    for (const ObjectDoc& root : document_.Roots()) Build(root, nullptr);
    // Steps may be added while running (none are today); index, not iterators.
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    return faults_.size() == before;
  }

  void Fault(const std::string& message) override { faults_.push_back(document_.File() + ": " + message); }
  void AfterObjects(std::function<void()> step) override { deferred_.push_back(std::move(step)); }
  // Meant for deferred steps: while Build is still running, paths_ lacks the later objects and
  // cannot show that a path is shared. Two objects at 'Room/Door' give a fault instead of a silent
  // choice of the first.
  GameObject* Resolve(const std::string& path, const std::string& where) override {
    auto it = paths_.find(path);
    if (it == paths_.end()) {
      Fault(where + ": no object at path '" + path + "'");
      return nullptr;
    }
    if (it->second.size() > 1) {
      Fault(where + ": " + std::to_string(it->second.size()) + " objects have the path '" + path +
            "'; names along a referenced path must be unique");
      return nullptr;
    }
    return it->second.front();
  }

 private:
  void Build(const ObjectDoc& o, GameObject* parent) {
    // Returning here also drops the children, which would have no parent to hang from.
    if (o.name.empty()) return;  // its shape fault is already reported
    std::string where = "object '" + o.path + "'";
    GameObject* object = create_(o.name, parent);
    // Recorded before the components are added and kept as a list, so that Resolve can count the
    // objects sharing a path.
    paths_[o.path].push_back(object);
    object->SetTag(o.tag);
    object->SetLayer(LayerIndex(o.layer, where));
    Transform& t = object->transform();
    t.localPosition = o.position;
    t.SetLocalEulerAngles(o.rotation);
    t.localScale = o.scale;
    // The order matters: limits are checked on the component's values, so its fields have to be
    // read first. An unknown type is reported and skipped, and the rest of the object is still
    // built.
    for (const ComponentDoc& c : o.components) {
      const ComponentType* type = ComponentRegistry::Find(c.type);
      if (!type) {
        Fault(where + ": unknown component '" + c.type + "'");
        continue;
      }
      Component* component = type->add(*object);
      component->SetEnabled(c.enabled);
      FieldReader reader(*this, c.fields, where + ", component '" + c.type + "'");
      type->readFields(*component, reader);
      reader.Finish();
      if (type->checkLimits) {
        FieldLimits limits(*this, where + ", component '" + c.type + "'");
        type->checkLimits(*component, limits);
      }
    }
    for (const ObjectDoc& child : o.children) Build(child, object);
    // Switched off only once its components and children are in place.
    if (!o.active) object->SetActive(false);
  }

  int LayerIndex(const std::string& name, const std::string& where) {
    int index = layers_.NameToLayer(name);
    if (index >= 0) return index;
    const auto& declared = document_.Layers();
    // A check does not define the document's layers, so a name declared there is accepted and
    // index 0 stands in for it. In a load the same name has to be found in layers_.
    if (!defineLayers_ && std::find(declared.begin(), declared.end(), name) != declared.end()) return 0;
    Fault(where + ": unknown layer '" + name + "' (declare it in \"layers\")");
    return 0;
  }

  const SceneDocument& document_;
  Create create_;
  Layers& layers_;
  bool defineLayers_;
  std::vector<std::string>& faults_;
  // More than one object under a key means that names repeat along that path.
  std::map<std::string, std::vector<GameObject*>, std::less<>> paths_;
  std::vector<std::function<void()>> deferred_;
};

struct CheckEntry {
  int id;
  SceneChecks::Check check;
};

// A function-local static is created on first use, so a check can be added even while other static
// objects are being initialised.
std::vector<CheckEntry>& Checks() {
  static std::vector<CheckEntry> checks;
  return checks;
}

}  // namespace

bool LoadSceneFile(const std::string& path, Scene& scene, std::vector<std::string>* faultsOut) {
  // Kept apart from the caller's list, so the result depends on this load alone and not on faults
  // already in faultsOut.
  std::vector<std::string> faults;
  std::optional<SceneDocument> document;
  // Into any other scene, components would run their creation steps before their fields are read.
  if (!scene.GetRuntime() || !scene.GetRuntime()->IsBuilding(&scene))
    faults.push_back(path + ": scene '" + scene.Name() + "' is not being built; load files through FileSceneBuilder");
  else
    document = SceneDocument::Read(path, faults);
  // A file with shape faults puts nothing into the scene. Faults found while building come too
  // late for that: the objects made so far stay there and false is returned.
  if (document && faults.empty()) {
    DocumentBuilder builder(
        *document, [&scene](const std::string& name, GameObject* parent) { return scene.CreateObject(name, parent); },
        scene.GetRuntime()->layers(), true, faults);
    builder.Run();
  }
  for (const std::string& fault : faults) Log::Error(fault);
  // Appends, leaving earlier entries alone; a null pointer means the caller wants only the log and
  // the result.
  if (faultsOut) faultsOut->insert(faultsOut->end(), faults.begin(), faults.end());
  return faults.empty();
}

SceneManager::Builder FileSceneBuilder(std::string path) {
  // The path is moved into the closure, so the builder can run after the caller's string is gone.
  return [path = std::move(path)](Scene& scene) { return LoadSceneFile(path, scene); };
}

int SceneChecks::Add(Check check) {
  static int nextId = 1;
  Checks().push_back({nextId, std::move(check)});
  // Ids count up from 1 and are not reused, so removing with an old id cannot hit a newer check.
  return nextId++;
}

void SceneChecks::Remove(int id) {
  std::erase_if(Checks(), [id](const CheckEntry& e) { return e.id == id; });
}

void SceneChecks::Run(const SceneDocument& document, std::vector<std::string>& faults) {
  // Runs in the order of adding. A check must not add or remove checks, since that could
  // invalidate this loop's iterators.
  for (const CheckEntry& e : Checks()) e.check(document, faults);
}

std::vector<std::string> CheckSceneFile(const std::string& path) {
  std::vector<std::string> faults;
  std::optional<SceneDocument> document = SceneDocument::Read(path, faults);
  // Only a missing document ends the check; with shape faults the build still runs and adds what
  // it finds.
  if (!document) return faults;
  // Off any scene, so adding components runs none of their steps. Children go before parents.
  std::vector<std::unique_ptr<GameObject>> objects;
  Layers layers;  // the built-in names only: the document's own are not defined by a check
  DocumentBuilder builder(
      *document,
      [&objects](const std::string& name, GameObject* parent) {
        // Held by pointer so that objects keep their addresses as the vector grows; the builder's
        // paths_ and the parents passed to this function rely on that.
        objects.push_back(std::make_unique<GameObject>(name));
        GameObject* object = objects.back().get();
        if (parent) object->transform().SetParent(&parent->transform(), false);
        return object;
      },
      layers, false, faults);
  builder.Run();
  while (!objects.empty()) objects.pop_back();
  // The loose objects are gone by now: these checks work on the document alone.
  SceneChecks::Run(*document, faults);
  return faults;
}

SceneFolderCheck CheckSceneFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  SceneFolderCheck check;
  std::error_code error;
  // With an error_code, a missing or unreadable folder becomes check.error instead of an
  // exception.
  if (!fs::is_directory(dir, error)) {
    check.error = "'" + dir + "' is not a folder";
    return check;
  }
  std::vector<fs::path> files;
  // Looks at this folder only, not at those inside it, and matches ".json" exactly, so "A.JSON" is
  // passed over.
  for (const auto& entry : fs::directory_iterator(dir, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting gives the faults the same order on each run.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    check.error = "no scene files (*.json) in '" + dir + "'";
    return check;
  }
  check.files = files.size();
  for (const fs::path& file : files) {
    std::vector<std::string> faults = CheckSceneFile(file.string());
    check.faults.insert(check.faults.end(), faults.begin(), faults.end());
  }
  return check;
}

}  // namespace hh
