/*
 * Counts game time from the latest Play and stops once it reaches the length.
 */
#include "engine/anim/animation.h"

#include "engine/core/time.h"

namespace hh {

void Animation::Play() {
  elapsed_ = 0;
  playing_ = true;
  ++plays_;
}

void Animation::OnUpdate() {
  if (!playing_) return;
  elapsed_ += time().Delta();
  if (elapsed_ >= length) playing_ = false;
}

}  // namespace hh
