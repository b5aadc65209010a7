/*
 * Keeps one process-wide motor function and calls it only while one is set and the player's
 * vibration setting is on.
 */
#include "game/comfort/Vibrator.h"

#include "game/comfort/ComfortSettings.h"

namespace {

Vibrator::Motor& TheMotor() {
  static Vibrator::Motor motor;
  return motor;
}

}  // namespace

void Vibrator::SetMotor(Motor motor) { TheMotor() = std::move(motor); }

bool Vibrator::Pulse(int milliseconds) {
  if (!ComfortSettings::Current().vibration || !TheMotor()) return false;
  return TheMotor()(milliseconds);
}
