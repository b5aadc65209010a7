// Navigation on a 60 m x 60 m plot with about 300 box obstacles: baking it (goal 300 ms or less),
// loading the bake from the cache (5 ms or less) and a path query across it (50 us or less).
#include "engine/nav/nav_mesh.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace hh;

NavGeometry Plot() {
  NavGeometry g;
  g.AddBox(Mat4(1), {0, -0.5f, 0}, {60, 1, 60}, true);
  for (int i = 0; i < 300; ++i) {
    const float x = -27.0f + 3.2f * static_cast<float>(i % 17) + (i / 17 % 2 ? 1.0f : 0.0f);
    const float z = -27.0f + 3.0f * static_cast<float>(i / 17);
    g.AddBox(Mat4(1), {x, 0.75f, z}, {1.2f, 1.5f, 0.8f + 0.1f * static_cast<float>(i % 5)}, false);
  }
  return g;
}

std::filesystem::path CacheDir() { return std::filesystem::temp_directory_path() / "hh-bench-navcache"; }

void BM_NavBake(benchmark::State& state) {
  const NavGeometry g = Plot();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Bake(g, {}).mesh);
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

void BM_NavLoadFromCache(benchmark::State& state) {
  const NavGeometry g = Plot();
  std::filesystem::remove_all(CacheDir());
  NavMesh::Bake(g, {}, CacheDir());
  for (auto _ : state) {
    auto loaded = NavMesh::Bake(g, {}, CacheDir());
    if (!loaded.fromCache) state.SkipWithError("not loaded from the cache");
    benchmark::DoNotOptimize(loaded.mesh);
  }
  std::filesystem::remove_all(CacheDir());
}
BENCHMARK(BM_NavLoadFromCache)->Unit(benchmark::kMillisecond);

void BM_NavPathAcross(benchmark::State& state) {
  auto mesh = NavMesh::Bake(Plot(), {}).mesh;
  for (auto _ : state) benchmark::DoNotOptimize(mesh->FindPath({-29, 0, -29}, {29, 0, 29}));
  state.counters["corners"] = static_cast<double>(mesh->FindPath({-29, 0, -29}, {29, 0, 29}).size());
}
BENCHMARK(BM_NavPathAcross)->Unit(benchmark::kMicrosecond);

}  // namespace
