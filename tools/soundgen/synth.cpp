/*
 * Builds sounds from arithmetic: oscillators, seeded noise, one-pole filters and envelopes, mixed
 * into a track. AddTone and AddBurst render a layer sample by sample and pass each value to Add,
 * which wraps or drops the frame, pans it and sums it into buffers of doubles. Sums may exceed 1
 * there, since Finish comes last and scales the whole mix to 16-bit samples.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Xorshift: the sequence depends on the state alone, so a seed repeats its noise. A zero state
// would stay zero and return -1 each time.
double Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

LowPass::LowPass(double cutoffHz) : a_(1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate)) {}

double LowPass::Step(double x) {
  y_ += a_ * (x - y_);
  return y_;
}

// The release falls as a square, so halfway through it the level is 0.25. A zero attack or release
// skips its branch and divides by nothing.
double Envelope(double t, double attack, double hold, double release) {
  if (t < 0) return 0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);  // smooth start, no click
  t -= attack;
  if (t < hold) return 1;
  t -= hold;
  if (t >= release) return 0;
  const double x = 1.0 - t / release;
  return x * x;
}

Track::Track(double seconds, bool loops, bool stereo)
    : left_(static_cast<size_t>(seconds * kRate), 0.0), loops_(loops), stereo_(stereo) {
  if (stereo_) right_.assign(left_.size(), 0.0);
}

void Track::Add(int frame, double value, double pan) {
  const int n = Frames();
  // The second % brings negative frames into range: with n = 10, -3 becomes 7.
  if (loops_) frame = ((frame % n) + n) % n;
  if (frame < 0 || frame >= n) return;
  const auto i = static_cast<size_t>(frame);
  if (!stereo_) {
    left_[i] += value;
    return;
  }
  // Equal power, scaled so that a centred sound keeps its level in both ears.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4;
  left_[i] += value * std::cos(angle) * std::sqrt(2.0);
  right_[i] += value * std::sin(angle) * std::sqrt(2.0);
}

void Track::AddBurst(double start, double decay, double lowHz, double highHz, double level, uint32_t seed,
                     double pan) {
  Noise noise(seed);
  LowPass upper(highHz), upper2(highHz);  // two poles above the band: little left far over highHz
  HighPass lower(lowHz);
  const int first = static_cast<int>(start * kRate);
  // Six decays in, the level is e^-6, about 0.0025, so the cut is not heard.
  const int count = static_cast<int>(6 * decay * kRate);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    Add(first + i, lower.Step(upper2.Step(upper.Step(noise.Next()))) * level * std::exp(-t / decay), pan);
  }
}

void Track::AddTone(const Tone& tone) {
  const double length = tone.attack + tone.hold + tone.release;
  const int first = static_cast<int>(tone.start * kRate);
  const int count = static_cast<int>(length * kRate);
  double phase = 0, phase2 = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double hz = tone.hz;
    // Glides by equal ratios, as pitch is heard: 250 to 620 Hz passes about 394 Hz halfway. Adding
    // up the phase keeps the wave unbroken while hz changes.
    if (tone.glideTo > 0) hz = tone.hz * std::pow(tone.glideTo / tone.hz, t / length);
    phase += 2 * kPi * hz / kRate;
    phase2 += 2 * kPi * hz * (1 + tone.detune) / kRate;
    double v = 0;
    for (size_t h = 0; h < tone.partials.size(); ++h) {
      const double k = static_cast<double>(h + 1);
      v += tone.partials[h] * std::sin(k * phase);
      if (tone.detune != 0) v += tone.partials[h] * std::sin(k * phase2);
    }
    if (tone.detune != 0) v *= 0.5;
    double level = tone.level * Envelope(t, tone.attack, tone.hold, tone.release);
    if (tone.tremoloHz > 0) level *= 0.75 + 0.25 * std::sin(2 * kPi * tone.tremoloHz * t);
    Add(first + i, v * level, tone.pan);
  }
}

Sound Track::Finish(double peak) const {
  double loudest = 0;
  for (double s : left_) loudest = std::max(loudest, std::fabs(s));
  for (double s : right_) loudest = std::max(loudest, std::fabs(s));
  // One gain for both sides keeps the panning; a silent track gets 0 instead of a division by
  // zero.
  const double gain = loudest > 0 ? peak / loudest : 0;
  const auto sample = [gain](double v) {
    return static_cast<int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767));
  };
  Sound out{.channels = Channels()};
  out.samples.reserve(left_.size() * static_cast<size_t>(Channels()));
  for (size_t i = 0; i < left_.size(); ++i) {
    out.samples.push_back(sample(left_[i]));
    if (stereo_) out.samples.push_back(sample(right_[i]));
  }
  return out;
}

}  // namespace soundgen
