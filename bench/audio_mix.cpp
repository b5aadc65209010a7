// Mixing cost: 16 looping voices, half of them placed in 3D, rendered for 10 ms of output on the
// loopback output. Goal: under 0.2 ms per 10 ms.
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_player.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Fills a mono clip with a sine of peak 4000, well inside the 16-bit range. At 2 seconds and
// whole-number pitches the clip holds whole cycles, 440 of them at 220 Hz, so the loop joins
// without a jump.
hh::AudioClipPtr Tone(double hz, float seconds) {
  hh::PcmData pcm{.sampleRate = 22050, .channels = 1};
  pcm.samples.resize(static_cast<size_t>(seconds * pcm.sampleRate));
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    pcm.samples[i] = static_cast<int16_t>(4000 * std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / 22050));
  return hh::AudioClip::FromPcm("tone", std::move(pcm));
}

void MixSixteenVoicesForTenMilliseconds(benchmark::State& state) {
  hh::AudioEngine& engine = hh::AudioEngine::Get();
  if (engine.Open(hh::AudioOutput::Loopback) != hh::AudioOutput::Loopback) {
    state.SkipWithError("no loopback output");
    return;
  }
  std::vector<std::unique_ptr<hh::AudioPlayer>> players;
  for (int i = 0; i < 16; ++i) {
    auto& player = players.emplace_back(std::make_unique<hh::AudioPlayer>());
    player->SetClip(Tone(220 + 30 * i, 2.0f));
    player->SetLoop(true);
    player->SetSpatialBlend(i % 2 == 0 ? 1.0f : 0.0f);
    player->SetPosition({static_cast<float>(i) - 8, 0, 3});
    player->Play();
  }
  for (auto _ : state) engine.Advance(0.010);
  // Counted after the timed loop, so a figure below 16 shows that some voices were no longer
  // playing.
  int sounding = 0;
  for (auto& player : players) sounding += player->IsPlaying() ? 1 : 0;
  state.counters["voices"] = sounding;
  // Left to the end of the scope, the players would be destroyed only after Close; clearing them
  // here keeps the engine open until they are gone.
  players.clear();
  engine.Close();
}
BENCHMARK(MixSixteenVoicesForTenMilliseconds)->Unit(benchmark::kMicrosecond);

}  // namespace
