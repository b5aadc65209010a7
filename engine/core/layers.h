// Layers by name. "Default" is layer 0; scenes declare any others ("Interactable", ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

class Layers {
 public:
  static constexpr int kCount = 32;
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);      // "" when unnamed
  static int Define(std::string_view name);       // the existing index, or the next free one
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kAll = 0xffffffffu;
  static void Reset();  // only "Default" and "UI" stay
};

}  // namespace hh
