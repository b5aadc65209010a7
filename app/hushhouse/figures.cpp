/*
 * Measures a run from three hooks and reports it as JSON. The start-of-frame hook stores the
 * clocks, the end-of-frame hook files the differences and draw counts under the current scene, and
 * the scene hook times the load and switches the scene that later frames count towards. The three
 * communicate through the recorder's fields, so they rely on a frame's beginning coming before its
 * end and on a scene starting between frames. Write only summarises what has been gathered and can
 * be called once the frames are over.
 */
#include "app/hushhouse/figures.h"

#include "engine/core/runtime.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/render_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace hh {
namespace {

double ThreadCpuMicros() {
  // This clock counts the calling thread only, so both readings of a frame must be taken on the
  // same thread; work on helper threads is not included.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double WallMicros() {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The wall clock that another process (the script that started this one) can compare with.
double EpochMillis() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Nearest-rank percentile of an unsorted copy.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // The small subtraction keeps an exact product from landing one place too high: the 50th
  // percentile of 4 values gives 2 - 1e-9, cut to index 1, the second smallest. For 5 values 2.5
  // is cut to index 2, the middle one.
  const auto rank = static_cast<size_t>(std::max(0.0, p / 100.0 * static_cast<double>(v.size()) - 1e-9));
  return v[std::min(rank, v.size() - 1)];
}

// Peak resident set in kilobytes, as the kernel counts it.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
    // Skips the rest of the line, so that the next word read is the label of the following one.
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

}  // namespace

FigureRecorder::FigureRecorder(Runtime& rt, std::string file) : runtime_(rt), file_(std::move(file)) {
  // The hooks capture this, so the recorder must stay at its address for as long as the runtime
  // can call them.
  rt.AddStep(Stage::Input, "figures: frame begins", [this] { FrameBegins(); }, "input");
  rt.AddStep(Stage::EndOfFrame, "figures: frame ends", [this] { FrameEnds(); }, "audio");
  rt.Scenes().AddStartedObserver([this](const std::string& name) { SceneStarted(name); });
}

void FigureRecorder::FrameBegins() {
  frameWallStart_ = WallMicros();
  frameCpuStart_ = ThreadCpuMicros();
}

void FigureRecorder::FrameEnds() {
  // Both differences are taken before any bookkeeping, which keeps the recorder's own work out of
  // the frame's figures.
  const double cpu = ThreadCpuMicros() - frameCpuStart_, wall = WallMicros() - frameWallStart_;
  // The first frame that shows the first scene: the one before it only builds that scene.
  if (firstFrameEpochMillis_ < 0 && !scene_.empty()) firstFrameEpochMillis_ = EpochMillis();
  // The entry is created on first use. Until a scene has started the key is empty, and Write
  // leaves that entry out.
  SceneFigures& s = scenes_[scene_];
  s.frameCpuMicros.push_back(cpu);
  s.frameWallMicros.push_back(wall);
  const RenderStats& drawn = runtime_.render().LastFrameStats();
  // Each maximum is kept on its own, so the figures of one scene may come from different frames.
  s.maxDrawCalls = std::max(s.maxDrawCalls, drawn.drawCalls);
  s.maxShadowDraws = std::max(s.maxShadowDraws, drawn.shadowDraws);
  s.maxDepthDraws = std::max(s.maxDepthDraws, drawn.depthDraws);
  s.maxTriangles = std::max(s.maxTriangles, drawn.triangles);
  s.maxShadowTriangles = std::max(s.maxShadowTriangles, drawn.shadowTriangles);
  switchStart_ = WallMicros();  // a scene change, if one was asked for, follows at once
}

void FigureRecorder::SceneStarted(const std::string& name) {
  // The scene's agents would fetch its navigation mesh on their first step; a load counts it.
  if (!runtime_.FindObjectsOfType<NavAgent>(true).empty()) runtime_.nav().ForCurrentScene();
  // A load runs from the end of the previous frame to this point: 1,000,000 to 1,250,000
  // microseconds is recorded as 250 ms. A scene that starts before any frame has ended has no
  // starting time and is not listed.
  if (switchStart_ >= 0) loads_.emplace_back(name, (WallMicros() - switchStart_) / 1000.0);
  scene_ = name;
}

bool FigureRecorder::Write() const {
  nlohmann::ordered_json out;
  out["first_frame_epoch_ms"] = firstFrameEpochMillis_;
  out["peak_rss_kb"] = PeakResidentKb();
  out["scene_loads"] = nlohmann::ordered_json::array();
  // An array, because a scene loaded twice has two entries here, while its frames are pooled in
  // one entry under scenes.
  for (const auto& [name, ms] : loads_) out["scene_loads"].push_back({{"scene", name}, {"ms", ms}});
  out["scenes"] = nlohmann::ordered_json::object();
  for (const auto& [name, s] : scenes_) {
    if (name.empty()) continue;  // frames before the first scene started
    out["scenes"][name] = {{"frames", s.frameCpuMicros.size()},
                           {"cpu_us_median", Percentile(s.frameCpuMicros, 50)},
                           {"cpu_us_p99", Percentile(s.frameCpuMicros, 99)},
                           {"wall_us_median", Percentile(s.frameWallMicros, 50)},
                           {"wall_us_p99", Percentile(s.frameWallMicros, 99)},
                           {"max_draw_calls", s.maxDrawCalls},
                           {"max_shadow_draws", s.maxShadowDraws},
                           {"max_depth_draws", s.maxDepthDraws},
                           {"max_triangles", s.maxTriangles},
                           {"max_shadow_triangles", s.maxShadowTriangles}};
  }
  std::string error;
  if (!WriteFileAtomic(file_, out.dump(2) + "\n", error)) {
    std::fprintf(stderr, "hushhouse: figures not written: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace hh
