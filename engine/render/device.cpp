/*
 * Registers the newest renderer as the active one, numbering them from 1.
 */
#include "engine/render/device.h"

namespace hh {

Renderer::Renderer() : generation_(nextGeneration_++) { active_ = this; }

Renderer::~Renderer() {
  // A newer renderer may already be the active one.
  if (active_ == this) active_ = nullptr;
}

}  // namespace hh
