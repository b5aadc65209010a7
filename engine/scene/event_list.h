// EventList: the listeners a button, slider or animation event calls when it fires. Listeners bound
// in scene data name an object, a registered component type and a registered operation, with an
// optional argument fixed in the file; listeners added in code are plain functions. Depends on core.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace hh {

// The value an event passes, or one written in the scene file. monostate: none.
using EventArg = std::variant<std::monostate, float, int, bool, std::string>;

struct EventListener {
  Ref<GameObject> target;
  std::string targetPath;  // as written, for messages
  std::string component;   // registered component type name
  std::string operation;   // registered operation name
  EventArg argument;       // fixed argument; when set it replaces the event's own value
  std::function<void(const EventArg&)> call;  // listeners added in code
};

class EventList {
 public:
  void AddListener(std::function<void()> call);
  void AddListener(std::function<void(const EventArg&)> call);
  void AddBinding(EventListener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  const std::vector<EventListener>& Listeners() const { return listeners_; }
  bool Empty() const { return listeners_.empty(); }

  // Calls every listener in order. A listener whose object is gone is skipped; one whose component
  // or operation cannot be found, or whose operation wants an argument that does not fit, is
  // skipped with a warning.
  void Invoke() const { Invoke(EventArg{}); }
  void Invoke(const EventArg& arg) const;
  void Invoke(float value) const { Invoke(EventArg{value}); }
  void Invoke(int value) const { Invoke(EventArg{value}); }
  void Invoke(bool value) const { Invoke(EventArg{value}); }
  void Invoke(const std::string& value) const { Invoke(EventArg{value}); }
  void Invoke(const char* value) const { Invoke(EventArg{std::string(value)}); }

 private:
  std::vector<EventListener> listeners_;
};

}  // namespace hh
