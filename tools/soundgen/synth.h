// Small deterministic synthesis kit for the sound generator: a mixing track that can wrap note tails
// round to its start (for seamless loops), oscillators, envelopes, noise and a one-pole filter.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050;  // frames per second of every generated clip
inline constexpr double kPi = 3.14159265358979323846;

double NoteHz(int midi);  // 69 = A4 = 440 Hz

// Repeatable white noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double Next();

 private:
  uint32_t state_;
};

// One-pole low-pass; cutoff in Hz.
class LowPass {
 public:
  explicit LowPass(double cutoffHz);
  double Step(double x);

 private:
  double a_;
  double y_ = 0;
};

// Attack, hold at full level, then an exponential-ish release; all in seconds.
double Envelope(double t, double attack, double hold, double release);

class Track {
 public:
  // A looping track wraps what runs past its end back onto its start.
  Track(double seconds, bool loops);
  int Frames() const { return static_cast<int>(samples_.size()); }
  void Add(int frame, double value);
  // Adds a tone of partials (harmonic number -> relative level) with slight detune for warmth.
  struct Tone {
    double hz = 440;
    double start = 0;     // seconds
    double attack = 0.01;
    double hold = 0.1;
    double release = 0.2;
    double level = 0.2;
    std::vector<double> partials = {1.0};
    double detune = 0;        // fraction of hz for a second, beating voice
    double tremoloHz = 0;     // slow level swell
    double glideTo = 0;       // when set, the pitch slides to this over the tone
  };
  void AddTone(const Tone& tone);
  // Scales so that the loudest sample sits at peak (0..1) and returns 16-bit samples.
  std::vector<int16_t> Finish(double peak) const;

 private:
  std::vector<double> samples_;
  bool loops_;
};

}  // namespace soundgen
