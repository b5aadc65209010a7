// Component registry: the component types scene files can carry, by name, with their designer fields
// (each type's `Fields(V&)` member template) and the operations event lists call by name.
//
//   HH_COMPONENT(MainMenuHandler);                // in the module's registration function
//   HH_OPERATION(MainMenuHandler, OnPlayButton);  // void(), or void(float|int|bool|std::string)
//
// Registration is explicit: each module lists what its scene files may name in one function, which
// the app's start calls (through the game's list, GameTypes::Register), so the modules can be
// static libraries. Registering again replaces an entry with the same. Depends on core and
// nlohmann/json.
#pragma once

#include "engine/core/game_object.h"
#include "engine/scene/event_list.h"
#include "engine/scene/field_reader.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace hh {

enum class ArgKind { None, Float, Int, Bool, String };
const char* ArgKindName(ArgKind kind);  // "no argument", "a number", ...
// The event's value as the kind an operation takes; false when it does not fit.
bool ConvertArg(const EventArg& in, ArgKind kind, EventArg& out);

struct Operation {
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const EventArg&)> call;  // the argument is already of kind `arg`
};

struct ComponentType {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<Component*(GameObject&)> add;
  std::function<Component*(const GameObject&)> find;  // the first live one on the object
  std::function<void(Component&, FieldReader&)> readFields;
  std::function<void(const Component&, FieldLimits&)> checkLimits;  // empty when the type has no Limits

  const Operation* FindOperation(std::string_view op) const;
};

// "hh::Slider" -> "Slider": scene files use the plain type name.
constexpr std::string_view ShortTypeName(std::string_view qualified) {
  size_t colon = qualified.rfind("::");
  return colon == std::string_view::npos ? qualified : qualified.substr(colon + 2);
}

class ComponentRegistry {
 public:
  template <class T>
  static bool Add(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "HH_COMPONENT needs a component type");
    ComponentType& entry = Entry(name);
    entry.type = std::type_index(typeid(T));
    entry.add = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    entry.find = [](const GameObject& object) -> Component* { return object.GetComponent<T>(); };
    entry.readFields = [](Component& c, FieldReader& reader) { static_cast<T&>(c).Fields(reader); };
    if constexpr (HasFieldLimits<T>)
      entry.checkLimits = [](const Component& c, FieldLimits& limit) { static_cast<const T&>(c).Limits(limit); };
    Index(entry);
    return true;
  }

  // Operations belong to the C++ type, so they may be registered before or after the type itself.
  template <class T, class R>
  static bool AddOperation(std::string_view op, R (T::*method)()) {
    AddOperation(typeid(T), op, {ArgKind::None, [method](Component& c, const EventArg&) {
                                   (static_cast<T&>(c).*method)();
                                 }});
    return true;
  }
  template <class T, class R, class A>
  static bool AddOperation(std::string_view op, R (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    constexpr ArgKind kind = KindOf<Arg>();
    static_assert(kind != ArgKind::None, "an operation's argument is float, int, bool or std::string");
    AddOperation(typeid(T), op, {kind, [method](Component& c, const EventArg& arg) {
                                   (static_cast<T&>(c).*method)(std::get<Arg>(arg));
                                 }});
    return true;
  }

  static const ComponentType* Find(std::string_view name);
  static const ComponentType* FindByType(std::type_index type);

 private:
  template <class A>
  static constexpr ArgKind KindOf() {
    if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
    else return ArgKind::None;
  }
  static ComponentType& Entry(std::string_view name);
  static void Index(const ComponentType& entry);
  static void AddOperation(std::type_index type, std::string_view op, Operation operation);
};

}  // namespace hh

// Statements for a module's registration function (engine/ui/scene_types.cpp, game/GameTypes.cpp):
// T under its plain name; HH_COMPONENT_NAMED gives the name explicitly.
#define HH_COMPONENT(T) ::hh::ComponentRegistry::Add<T>(::hh::ShortTypeName(#T))
#define HH_COMPONENT_NAMED(T, name) ::hh::ComponentRegistry::Add<T>(name)
#define HH_OPERATION(T, op) ::hh::ComponentRegistry::AddOperation<T>(#op, &T::op)
