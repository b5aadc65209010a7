// Vibrator: short vibrations for moments the player should feel (being caught). The device's motor
// is handed in by the application (through SDL where the device has one); without a motor, or with
// the player's vibration setting off, nothing happens. Depends on game/comfort (the setting).
#pragma once

#include <functional>

class Vibrator {
 public:
  static constexpr int kCaughtMilliseconds = 300;

  // Runs the motor for that long; false when the device has none.
  using Motor = std::function<bool(int milliseconds)>;
  static void SetMotor(Motor motor);

  // True when a motor was asked to run.
  static bool Pulse(int milliseconds);
};
