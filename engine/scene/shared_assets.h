// Shared records by name: the game registers its single shared records ("GameData",
// "MonetizationData") and scene files bind pointer fields to them by that name.
//
//   SharedAssets::Register<GameData>("GameData", [] { return &GameData::Shared(); });
//
// The getter runs when a scene binds the name, not at registration. Depends on std.
#pragma once

#include <functional>
#include <string>
#include <typeindex>

namespace hh {

class SharedAssets {
 public:
  // Records are told apart by typeid(T*), which, unlike typeid(T), a field of a forward-declared
  // record type can name.
  template <class T>
  static void Register(const std::string& name, std::function<T*()> get) {
    Register(name, typeid(T*), [get] { return static_cast<void*>(get()); });
  }
  template <class T>
  static void Register(const std::string& name, T* record) {
    Register(name, typeid(T*), [record] { return static_cast<void*>(record); });
  }
  static void Register(const std::string& name, std::type_index pointerType, std::function<void*()> get);
  static void Unregister(const std::string& name);

  static bool Has(const std::string& name);
  // Null when the name is unknown or the record is of another type.
  static void* Get(const std::string& name, std::type_index pointerType);
  template <class T>
  static T* Get(const std::string& name) {
    return static_cast<T*>(Get(name, typeid(T*)));
  }
};

}  // namespace hh

// A statement of a registration function: HH_SHARED_ASSET(GameData, "GameData", &GameData::Shared());
#define HH_SHARED_ASSET(T, name, expr) \
  ::hh::SharedAssets::Register<T>(name, std::function<T*()>([]() -> T* { return expr; }))
