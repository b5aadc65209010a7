/*
 * Stores listeners and calls them in order when an event fires. Listeners added in code run
 * directly, while bindings from scene data are looked up by name in ComponentRegistry on each
 * Invoke and have their value converted before the call.
 */
#include "engine/scene/event_list.h"

#include "engine/platform/log.h"
#include "engine/scene/registry.h"

namespace hh {

void EventList::AddListener(std::function<void()> call) {
  // The wrapper drops the event's value, so both overloads fill the same call field.
  AddListener(std::function<void(const EventArg&)>([call = std::move(call)](const EventArg&) { call(); }));
}

void EventList::AddListener(std::function<void(const EventArg&)> call) {
  EventListener listener;
  listener.call = std::move(call);
  listeners_.push_back(std::move(listener));
}

void EventList::Invoke(const EventArg& arg) const {
  // A copy: a listener may change this list (a button that rebinds itself, a scene change).
  auto listeners = listeners_;
  // Listeners removed during this loop still run this time; ones added wait for the next Invoke.
  for (const EventListener& l : listeners) {
    if (l.call) {
      l.call(arg);
      continue;
    }
    GameObject* object = l.target.Get();
    if (!object) continue;
    const ComponentType* type = ComponentRegistry::Find(l.component);
    Component* component = type ? type->find(*object) : nullptr;
    const Operation* op = type ? type->FindOperation(l.operation) : nullptr;
    std::string who = "'" + l.targetPath + "' " + l.component + "." + l.operation;
    if (!component || !op) {
      Log::Warning("Event listener " + who + ": no such component or operation");
      continue;
    }
    // With neither a fixed value nor an event value, monostate fits only ArgKind::None.
    const EventArg& given = std::holds_alternative<std::monostate>(l.argument) ? arg : l.argument;
    EventArg converted;
    if (!ConvertArg(given, op->arg, converted)) {
      Log::Warning("Event listener " + who + " takes " + ArgKindName(op->arg) + "; skipped");
      continue;
    }
    op->call(*component, converted);
  }
}

}  // namespace hh
