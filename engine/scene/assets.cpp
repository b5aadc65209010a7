#include "engine/scene/assets.h"

#include <map>

namespace hh {

namespace {

struct Entry {
  std::string kind;
  Assets::Resolver resolve;
};

// By the types' names: a key taken where the asset type is only declared has type information that
// some C++ libraries keep apart from the one taken where it is complete (the web build's compares
// addresses).
std::map<std::string, Entry>& Resolvers() {
  static std::map<std::string, Entry> resolvers;
  return resolvers;
}

}  // namespace

void Assets::Register(std::type_index key, std::type_index type, const std::string& kind, Resolver resolver) {
  Resolvers()[key.name()] = {kind, resolver};
  Resolvers()[type.name()] = {kind, std::move(resolver)};
}

void Assets::Unregister(std::type_index key, std::type_index type) {
  Resolvers().erase(key.name());
  Resolvers().erase(type.name());
}

std::string Assets::KindOf(std::type_index type) {
  auto it = Resolvers().find(type.name());
  return it == Resolvers().end() ? std::string() : it->second.kind;
}

std::shared_ptr<const void> Assets::Resolve(std::type_index type, const std::string& name) {
  auto it = Resolvers().find(type.name());
  return it == Resolvers().end() ? nullptr : it->second.resolve(name);
}

}  // namespace hh
