#include "engine/scene/assets.h"

#include <map>

namespace hh {

namespace {

struct Entry {
  std::string kind;
  Assets::Resolver resolve;
};

std::map<std::type_index, Entry>& Resolvers() {
  static std::map<std::type_index, Entry> resolvers;
  return resolvers;
}

}  // namespace

void Assets::Register(std::type_index key, std::type_index type, const std::string& kind, Resolver resolver) {
  Resolvers()[key] = {kind, resolver};
  Resolvers()[type] = {kind, std::move(resolver)};
}

void Assets::Unregister(std::type_index key, std::type_index type) {
  Resolvers().erase(key);
  Resolvers().erase(type);
}

std::string Assets::KindOf(std::type_index type) {
  auto it = Resolvers().find(type);
  return it == Resolvers().end() ? std::string() : it->second.kind;
}

std::shared_ptr<const void> Assets::Resolve(std::type_index type, const std::string& name) {
  auto it = Resolvers().find(type);
  return it == Resolvers().end() ? nullptr : it->second.resolve(name);
}

}  // namespace hh
