#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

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

Track::Track(double seconds, bool loops) : samples_(static_cast<size_t>(seconds * kRate), 0.0), loops_(loops) {}

void Track::Add(int frame, double value) {
  const int n = Frames();
  if (loops_) frame = ((frame % n) + n) % n;
  if (frame >= 0 && frame < n) samples_[static_cast<size_t>(frame)] += value;
}

void Track::AddTone(const Tone& tone) {
  const double length = tone.attack + tone.hold + tone.release;
  const int first = static_cast<int>(tone.start * kRate);
  const int count = static_cast<int>(length * kRate);
  double phase = 0, phase2 = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double hz = tone.hz;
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
    Add(first + i, v * level);
  }
}

std::vector<int16_t> Track::Finish(double peak) const {
  double loudest = 0;
  for (double s : samples_) loudest = std::max(loudest, std::fabs(s));
  const double gain = loudest > 0 ? peak / loudest : 0;
  std::vector<int16_t> out(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i] * gain, -1.0, 1.0) * 32767));
  return out;
}

}  // namespace soundgen
