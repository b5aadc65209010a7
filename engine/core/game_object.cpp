/*
 * Keeps each object's cached active state in step with its own flag and its ancestors', and runs
 * component lifecycle steps when that state flips. SetActive and Attach hold those steps back
 * while the scene is being built. The runtime then runs creation for the whole scene at once.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

#include <stdexcept>

namespace hh {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

Runtime& GameObject::runtime() const {
  Runtime* own = scene_ ? scene_->GetRuntime() : nullptr;
  if (!own) throw std::logic_error("'" + name_ + "' is in no runtime's scene, so it has no runtime to reach");
  return *own;
}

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
  RefreshActive(scene_ != nullptr && !runtime().IsBuilding(scene_));
}

void GameObject::RefreshActive(bool notify) {
  Transform* parent = transform_.Parent();
  // Reads the parent's cached flag, so a parent must be refreshed before its children, as the
  // recursion below does.
  bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed && notify && !pendingDestroy_) {
    if (now) runtime().RunCreation(*this);
    else runtime().RunDeactivation(*this);
  }
  // Copy: a lifecycle step may reparent children.
  auto children = transform_.Children();
  for (Transform* child : children) child->gameObject().RefreshActive(notify);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  // RunCreation goes over all the components again, but created_ and enableCalled_ keep earlier
  // ones from being set up twice.
  if (scene_ && !runtime().IsBuilding(scene_) && activeInHierarchy_ && !pendingDestroy_) runtime().RunCreation(*this);
}

}  // namespace hh
