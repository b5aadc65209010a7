/*
 * Draws takes and values from a 32-bit xorshift, whose state must never be zero; the constructor
 * sees to that.
 */
#include "game/audio/TakePicker.h"

uint32_t TakePicker::Roll() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

size_t TakePicker::Next(size_t takes) {
  if (takes <= 1) return last_ = 0;
  size_t pick = Roll() % takes;
  // The step is 1 to takes - 1, so it cannot land on the same take: with 3 takes and pick 2 it
  // gives 0 or 1.
  if (pick == last_) pick = (pick + 1 + Roll() % (takes - 1)) % takes;
  return last_ = pick;
}

float TakePicker::Between(float low, float high) {
  return low + (high - low) * static_cast<float>(Roll() % 10001) / 10000.0f;
}
