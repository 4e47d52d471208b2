#pragma once

#include <string>
#include <vector>

namespace runner {

// What the frames of one scene cost: how long their work took and how many draw calls they made.
struct SceneFrameStats {
  std::string scene;
  int frames = 0;
  double medianMs = 0;
  double p99Ms = 0;
  double maxMs = 0;
  int framesOver = 0;  // frames longer than one frame of 60 per second
  long long drawCalls = 0;
};

// Frame times by scene, in the order the scenes first ran.
class FrameStats {
 public:
  // A frame is late when its work takes longer than this.
  static constexpr double kBudgetMs = 1000.0 / 60.0;

  void add(const std::string& scene, double milliseconds, int drawCalls);
  std::vector<SceneFrameStats> summary() const;
  // The summary as a table, one scene a line.
  std::string table() const;

 private:
  struct Scene {
    std::string name;
    std::vector<double> times;
    long long drawCalls = 0;
  };
  std::vector<Scene> scenes_;
};

// The spacing of presented frames: how even a window's frames reach the screen.
struct IntervalSummary {
  int count = 0;
  double medianMs = 0;
  double p99Ms = 0;
  double maxMs = 0;
  int late = 0;  // intervals longer than the limit given
};
IntervalSummary summarizeIntervals(std::vector<double> milliseconds, double lateAfterMs);

// CPU time of the calling thread, in milliseconds.
double threadCpuMs();
// CPU time of the whole process, every thread, in milliseconds.
double processCpuMs();

}  // namespace runner
