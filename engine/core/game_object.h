// GameObject: a named, tagged, layered node of a scene that owns its components and its transform.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hh {

class Runtime;
class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* GetScene() const { return scene_; }
  // The runtime of its scene; an object of a loose scene or of none has none (std::logic_error).
  Runtime& runtime() const;
  // True once Destroy has been asked for; the object goes at the end of the frame.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // On an active object outside scene building, OnCreate has already run when this returns, and
  // OnEnable too if the component is enabled. Values set through the returned pointer come too
  // late for those steps, so pass them as constructor arguments.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Takes the first match in the order of attachment. The dynamic_cast lets T be a base class, and
  // a component already marked dead is passed over although it is still owned.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
  }
  // This object's own components come first, then each child's subtree in turn. The whole list is
  // collected even though one entry is used.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(includeInactive, [&out](Component* c) {
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
    return out;
  }
  // Begins with this object itself and climbs to the root; inactive ancestors are searched too.
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->Parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Runtime;
  friend class Scene;
  friend class Transform;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  void OnHierarchyChanged(bool wasActiveInHierarchy);
  // With notify false only the cached flags change, and no lifecycle step runs.
  void RefreshActive(bool notify);
  template <class F>
  void CollectInChildren(bool includeInactive, F&& f) {
    // Stopping here drops the whole subtree, which is right because nothing below an inactive
    // object is active in the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (c->IsAlive()) f(c.get());
    for (Transform* child : transform_.Children()) child->gameObject().CollectInChildren(includeInactive, f);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached: activeSelf_ here and on every ancestor, as of the last RefreshActive.
  bool activeInHierarchy_ = true;
  // Set on the whole subtree as soon as Destroy is asked for, while IsAlive stays true until the
  // destruction is carried out.
  bool pendingDestroy_ = false;
  Transform transform_{*this};
  Scene* scene_ = nullptr;
  // In order of attachment, which is also the order of their lifecycle steps. Component addresses
  // stay put when the vector grows.
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace hh
