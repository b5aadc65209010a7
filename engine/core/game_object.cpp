#include "engine/core/game_object.h"

#include "engine/core/runtime.h"

namespace hh {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go first so their destructors may still look at their object.
  components_.clear();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  OnHierarchyChanged(was);
}

void GameObject::OnHierarchyChanged(bool /*wasActiveInHierarchy*/) {
  RefreshActive(!Runtime::Get().IsBuilding(scene_) && scene_ != nullptr);
}

void GameObject::RefreshActive(bool notify) {
  Transform* parent = transform_.Parent();
  bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed && notify && !pendingDestroy_) {
    if (now) Runtime::Get().RunCreation(*this);
    else Runtime::Get().RunDeactivation(*this);
  }
  // Copy: a lifecycle step may reparent children.
  auto children = transform_.Children();
  for (Transform* child : children) child->gameObject().RefreshActive(notify);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  if (scene_ && !Runtime::Get().IsBuilding(scene_) && activeInHierarchy_ && !pendingDestroy_)
    Runtime::Get().RunCreation(*this);
}

}  // namespace hh
