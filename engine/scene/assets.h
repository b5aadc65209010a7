// Assets by name: the modules that own clips, sprites, materials, meshes and fonts register a
// resolver for their handle type, and scene files name assets by that kind ("clip": "click").
//
//   Assets::RegisterResolver<AudioClip>("clip", [](const std::string& name) { return FindClip(name); });
//
// A field of type std::shared_ptr<const AudioClip> is then read through that resolver. Depends on std.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace hh {

class Assets {
 public:
  // The resolver returns null for a name it does not know.
  using Resolver = std::function<std::shared_ptr<const void>(const std::string& name)>;

  // Fields find resolvers by Key<T>(), typeid(const T*): unlike typeid(T) it can be taken where T is
  // only declared, as in the header of a component with a sprite field. typeid(T) finds them too.
  template <class T>
  static std::type_index Key() {
    return typeid(const T*);
  }

  template <class T, class F>
  static void RegisterResolver(const std::string& kind, F resolve) {
    Register(Key<T>(), typeid(T), kind, [resolve](const std::string& name) -> std::shared_ptr<const void> {
      return std::shared_ptr<const T>(resolve(name));
    });
  }
  template <class T>
  static void Unregister() {
    Unregister(Key<T>(), typeid(T));
  }

  // The kind registered for an asset type ("clip"); empty when none is.
  static std::string KindOf(std::type_index type);
  // Null when no resolver is registered or the resolver does not know the name.
  static std::shared_ptr<const void> Resolve(std::type_index type, const std::string& name);
  template <class T>
  static std::shared_ptr<const T> Resolve(const std::string& name) {
    return std::static_pointer_cast<const T>(Resolve(Key<T>(), name));
  }

 private:
  static void Register(std::type_index key, std::type_index type, const std::string& kind, Resolver resolver);
  static void Unregister(std::type_index key, std::type_index type);
};

}  // namespace hh
