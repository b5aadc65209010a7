// Layers by name, one table per runtime (Runtime::layers()). "Default" is layer 0 and "UI" layer 5;
// scenes declare any others ("Interactable", ...) as they load.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr uint32_t kAll = 0xffffffffu;

  Layers();
  int NameToLayer(std::string_view name) const;  // -1 when unknown
  std::string LayerToName(int layer) const;      // "" when unnamed
  int Define(std::string_view name);             // the existing index, or the next free one

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace hh
