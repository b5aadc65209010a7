// Draws the stand-in networks' test ads over the game and lets taps reach their controls first:
// while a full-screen ad is up it takes every pointer; a banner takes the taps that land on it.
#pragma once

#include "engine/input/input.h"

namespace hh {

class Runtime;

class AdOverlay final : public PointerRouter {
 public:
  // Installs the overlay as the input's router in front of `next` (the UI) and hooks its drawing.
  static void Install(Runtime& runtime, PointerRouter* next);

  void Route(const PointerEvent& event) override;
  void AfterPointers() override;

 private:
  PointerRouter* next_ = nullptr;
  InputService* input_ = nullptr;  // the runtime's it is installed in
};

}  // namespace hh
