// Performance figures of one run (--figures FILE): when the first frame ended, how long each scene
// took to load (file, objects and navigation mesh), the CPU time of every frame per scene, the wall
// time and draw calls of drawn frames, and the peak resident memory. Written as one JSON object when
// the run ends; scripts/figures.sh turns several runs into the game's figures.
// Depends on engine/core, engine/render, engine/nav and engine/platform.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace hh {

class Runtime;

class FigureRecorder {
 public:
  // Hooks the runtime's frame stages; call once the render service has started.
  FigureRecorder(Runtime& rt, std::string file);
  // Writes the file whole; false with a message on standard error when it cannot.
  bool Write() const;

 private:
  struct SceneFigures {
    std::vector<double> frameCpuMicros;   // main thread CPU time of each whole frame
    std::vector<double> frameWallMicros;  // wall time of each whole frame
    int maxDrawCalls = 0;
    int maxShadowDraws = 0;  // casters drawn into shadow maps in one frame
    int maxDepthDraws = 0;   // static batches drawn in one frame's depth pre-pass
    int maxTriangles = 0, maxShadowTriangles = 0;
  };
  void FrameBegins();
  void FrameEnds();
  void SceneStarted(const std::string& name);

  Runtime& runtime_;
  std::string file_;
  std::string scene_;
  double frameCpuStart_ = 0, frameWallStart_ = 0;
  double switchStart_ = -1;  // wall time at the end of the frame that asked for a scene change
  double firstFrameEpochMillis_ = -1;
  std::vector<std::pair<std::string, double>> loads_;  // scene, milliseconds
  std::map<std::string, SceneFigures> scenes_;
};

}  // namespace hh
