/*
 * Holds the process-wide tables that map names from scene files to component types and operations.
 * Add fills an Entry and then calls Index, which needs the type already set; the lookups return
 * null for what is not registered.
 */
#include "engine/scene/registry.h"

#include <algorithm>

namespace hh {

namespace {

// Find and FindOperation hand out pointers into these maps, which std::map keeps valid as more
// entries are added. Operations are keyed by C++ type, so they can arrive before their component
// has an entry.
struct Tables {
  std::map<std::string, ComponentType, std::less<>> byName;
  std::map<std::type_index, std::string> nameByType;
  std::map<std::type_index, std::map<std::string, Operation, std::less<>>> operations;
};

// Built on first use: registrars in other translation units may run before this one's statics.
Tables& Get() {
  static Tables tables;
  return tables;
}

}  // namespace

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Float: return "a number";
    case ArgKind::Int: return "an integer";
    case ArgKind::Bool: return "true or false";
    case ArgKind::String: return "a text";
  }
  return "?";
}

// Only int to float is converted: 3 becomes 3.0f, but 2.5 is refused for Int. None accepts any
// value and drops it, so a slider's float can fire an operation without arguments. On success out
// holds exactly the member for kind, which the std::get in a registered operation relies on.
bool ConvertArg(const EventArg& in, ArgKind kind, EventArg& out) {
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      return true;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&in)) out = *f;
      else if (auto* i = std::get_if<int>(&in)) out = static_cast<float>(*i);
      else return false;
      return true;
    case ArgKind::Int:
      if (auto* i = std::get_if<int>(&in)) out = *i;
      else return false;
      return true;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&in)) out = *b;
      else return false;
      return true;
    case ArgKind::String:
      if (auto* s = std::get_if<std::string>(&in)) out = *s;
      else return false;
      return true;
  }
  return false;
}

const Operation* ComponentType::FindOperation(std::string_view op) const {
  auto& ops = Get().operations;
  auto it = ops.find(type);
  if (it == ops.end()) return nullptr;
  auto found = it->second.find(op);
  return found == it->second.end() ? nullptr : &found->second;
}

// Returns the existing entry when the name is known, so registering again overwrites it in place.
ComponentType& ComponentRegistry::Entry(std::string_view name) {
  auto& byName = Get().byName;
  auto it = byName.find(name);
  if (it == byName.end()) {
    it = byName.emplace(std::string(name), ComponentType{}).first;
    it->second.name = std::string(name);
  }
  return it->second;
}

void ComponentRegistry::Index(const ComponentType& entry) { Get().nameByType[entry.type] = entry.name; }

void ComponentRegistry::AddOperation(std::type_index type, std::string_view op, Operation operation) {
  Get().operations[type][std::string(op)] = std::move(operation);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& byName = Get().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
  auto& names = Get().nameByType;
  auto it = names.find(type);
  return it == names.end() ? nullptr : Find(it->second);
}

}  // namespace hh
