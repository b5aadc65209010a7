/*
 * Keeps a scene's objects in one flat vector in the order they were added, while the tree itself
 * lives in their transforms. Lookups go from the front, removal from the back. Load requests are
 * only noted here, as a pending name or a SceneLoad handle; the runtime, a friend, acts on them.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace hh {

Scene::~Scene() {
  // Children before parents, so no transform points at a freed parent.
  while (!objects_.empty()) objects_.pop_back();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = object.get();
  raw->scene_ = this;
  objects_.push_back(std::move(object));
  // False leaves the local values as they are, now read relative to the parent.
  if (parent) raw->transform().SetParent(&parent->transform(), false);
  return raw;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform().Parent()) roots.push_back(o.get());
  return roots;
}

// Only roots can match the first name; the rest goes to Transform::Find, so "A/B/C" looks for
// "B/C" below a root "A". A root of that name without the rest is passed over for the next one.
GameObject* Scene::FindByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->transform().Parent() || o->Name() != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
  // From the back: teardown removes the newest objects first.
  auto it = std::find_if(objects_.rbegin(), objects_.rend(), [object](auto& o) { return o.get() == object; });
  if (it == objects_.rend()) return nullptr;
  std::unique_ptr<GameObject> taken = std::move(*it);
  // base() points one past its reverse iterator's element, hence the step to the next one to erase
  // the slot just emptied.
  objects_.erase(std::next(it).base());
  return taken;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  pendingAsync_ = std::make_shared<SceneLoad>();
  pendingAsync_->name = name;
  asyncRequestFrame_ = 0;  // set by the runtime to the current frame
  return pendingAsync_;
}

}  // namespace hh
