/*
 * Looks up and hands out layer numbers by scanning a fixed table of names, where an empty string
 * marks a free slot.
 */
#include "engine/core/layers.h"

namespace hh {

Layers::Layers() {
  names_[0] = "Default";
  names_[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
  for (int i = 0; i < kCount; ++i)
    if (!names_[i].empty() && names_[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) const {
  if (layer < 0 || layer >= kCount) return "";
  return names_[layer];
}

int Layers::Define(std::string_view name) {
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  // Slots 8 to 31 hold 24 defined names; when they are full the result is -1.
  for (int i = 8; i < kCount; ++i)  // 1..7 stay free for the runtime's own uses
    if (names_[i].empty()) {
      names_[i] = std::string(name);
      return i;
    }
  return -1;
}

}  // namespace hh
