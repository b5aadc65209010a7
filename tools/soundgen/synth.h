// Small deterministic synthesis kit for the sound generator: a mono or stereo mixing track that can
// wrap note tails round to its start (for seamless loops), oscillators, envelopes, noise and filters.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;  // frames per second of every generated clip
inline constexpr double kPi = 3.14159265358979323846;

double NoteHz(int midi);  // 69 = A4 = 440 Hz

// A finished clip: 16-bit samples, interleaved left, right when it has two channels.
struct Sound {
  int channels = 1;
  std::vector<int16_t> samples;
};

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

// Repeatable random numbers in 0..1 for variation between takes.
class Dice {
 public:
  explicit Dice(uint32_t seed) : noise_(seed) {}
  double Roll() { return 0.5 * (noise_.Next() + 1.0); }
  double Between(double low, double high) { return low + (high - low) * Roll(); }

 private:
  Noise noise_;
};

// One-pole high-pass; cutoff in Hz.
class HighPass {
 public:
  explicit HighPass(double cutoffHz) : low_(cutoffHz) {}
  double Step(double x) { return x - low_.Step(x); }

 private:
  LowPass low_;
};

class Track {
 public:
  // A looping track wraps what runs past its end back onto its start. A stereo track keeps a left
  // and a right channel; a mono one mixes every pan to its one channel.
  Track(double seconds, bool loops, bool stereo = false);
  int Frames() const { return static_cast<int>(left_.size()); }
  int Channels() const { return stereo_ ? 2 : 1; }
  void Add(int frame, double value, double pan = 0);  // pan -1 left .. 1 right, equal power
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
    double pan = 0;           // -1 left .. 1 right
  };
  void AddTone(const Tone& tone);
  // Adds a decaying burst of noise limited to the band lowHz..highHz; start and decay in seconds.
  void AddBurst(double start, double decay, double lowHz, double highHz, double level, uint32_t seed,
                double pan = 0);
  // Scales so that the loudest sample sits at peak (0..1) and returns the 16-bit clip.
  Sound Finish(double peak) const;

 private:
  std::vector<double> left_, right_;  // right_ is empty on a mono track
  bool loops_;
  bool stereo_;
};

}  // namespace soundgen
