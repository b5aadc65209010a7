#include "app/hushhouse/control_path.h"

#include "engine/core/runtime.h"

#include <iterator>
#include <vector>

namespace hh {
namespace {

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// Whether the last part is the object's name and each part before it names an ancestor of the one
// after it, in order; objects between them may be left out.
bool Fits(const GameObject& object, const std::vector<std::string_view>& parts) {
  if (object.Name() != parts.back()) return false;
  const Transform* t = object.transform().Parent();
  for (auto part = std::next(parts.rbegin()); part != parts.rend(); ++part, t = t->Parent()) {
    while (t && t->gameObject().Name() != *part) t = t->Parent();
    if (!t) return false;
  }
  return true;
}

std::string FullPath(const GameObject& object) {
  std::string path = object.Name();
  for (const Transform* t = object.transform().Parent(); t; t = t->Parent()) path = t->gameObject().Name() + "/" + path;
  return path;
}

}  // namespace

ControlMatch FindControl(const Runtime& rt, std::string_view name) {
  if (GameObject* object = rt.Find(name)) return {object, ""};  // a name, or a whole path from the root
  if (name.find('/') == std::string_view::npos) return {nullptr, "no active control named " + std::string(name)};
  const std::vector<std::string_view> parts = Split(name);
  std::vector<GameObject*> fits;
  rt.ForEachObject([&](GameObject* o) {
    if (o->ActiveInHierarchy() && Fits(*o, parts)) fits.push_back(o);
  });
  if (fits.size() == 1) return {fits.front(), ""};
  if (fits.empty()) return {nullptr, "no active control named " + std::string(name)};
  std::string error = "the control path " + std::string(name) + " fits " + std::to_string(fits.size()) +
                      " active objects (";
  for (size_t i = 0; i < fits.size(); ++i) error += (i ? ", " : "") + FullPath(*fits[i]);
  return {nullptr, error + "); give more of its path"};
}

}  // namespace hh
