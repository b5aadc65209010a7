/*
 * Restarts its clock at each enable and adds frame time until the duration is reached.
 */
#include "engine/anim/timeline.h"

#include "engine/core/time.h"

namespace hh {

void Timeline::OnEnable() {
  elapsed_ = 0;
  playing_ = true;
}

void Timeline::OnUpdate() {
  if (!playing_) return;
  elapsed_ += time().Delta();
  if (elapsed_ >= duration) playing_ = false;
}

}  // namespace hh
